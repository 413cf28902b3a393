// PNG files the program wrote, read back with libpng.
#pragma once

#include <string>
#include <vector>

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // rows top-down, as stored
};

// Reads a PNG as 8-bit RGB; an empty Png when it cannot be read.
Png readPng(const std::string &path);
