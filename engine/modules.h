#pragma once
// The engine's module start-up and shut-down steps, in one explicit order.
// The program's main and the test fixtures call them; shut-down runs the
// steps in reverse.

// Date rules (default year, preferred date order), the transaction model's
// account registry, the OFX writer's options, the QIF writer's targets.
void EngineStartup();
// Reverse order; the transaction model releases the security list, every
// account still registered with its transactions, and the registry.
void EngineShutdown();
