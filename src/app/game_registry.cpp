// Registers every game behaviour type with the engine's behaviour registry.
