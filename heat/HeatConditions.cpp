/*
 * Writes the stored values as short label texts; a temperature of 20.50 is shown as "T=20.5".
 */
#include "HeatConditions.h"

#include "Format.h"

std::string CBCTemperature::Label() const { return Format("   T=%g", m_values.At(0)); }

std::string CBCHeatFlux::Label() const { return Format("   q=%g", m_values.At(0)); }

std::string CBCConvection::Label() const { return Format("   Tc=%g,Alpha=%g", m_values.At(0), m_values.At(1)); }
