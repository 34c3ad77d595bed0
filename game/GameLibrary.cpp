// Anchor translation unit of the game library.
