#pragma once

// The automatic choice between the direct Cholesky and AMG for a positive
// definite system (SolverKind::Automatic).

// Unknowns from which AMG was measured faster than the direct solver, for
// one and for two unknowns per node (bench/README.md).
int AmgFasterFrom(int dofsPerNode);
// True when the system has at least that many unknowns.
bool AmgFasterThanDirect(int unknowns, int dofsPerNode);
// True when a factor of factorBytes (CHOLMOD's plan) leaves room for the
// rest of the solve within availableBytes.
bool FactorFits(double factorBytes, double availableBytes);
