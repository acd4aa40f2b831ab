#pragma once

// Registers every analysis mode the program has with the document.
void RegisterAllModes();
