// Placeholder translation unit while no .proto file exists.
