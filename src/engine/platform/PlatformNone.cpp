// Empty until the SDL2 platform exists.
