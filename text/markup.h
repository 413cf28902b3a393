// Markup text: formatted text over the frame, with colour, slant and weight escapes.
#pragma once

#include <GL/gl.h>

constexpr int DEFAULT_TEXT_SIZE = 12;  // pixels on a side of a glyph's square
constexpr int ITALIC_SLANT = 8;        // pixels the top of an italic glyph leans right
constexpr int TEXT_BUFFER_SIZE = 1024; // a print shows at most 1023 characters
inline constexpr float DEFAULT_TEXT_COLOUR[4] = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr float DEFAULT_SHADE_COLOUR[4] = {0.5f, 0.5f, 0.5f, 1.0f};

// The style of the next print; every print puts the defaults back when it ends.
struct TextStyle {
    int textSize;                        // a glyph's side in pixels
    bool shadowOn;                       // each glyph also drawn a pixel aside, in shadowColour
    bool gradientOn;                     // glyphs shade from textColour to gradientColour
    int italicSlant;                     // pixels the top of a glyph leans right: 0 or ITALIC_SLANT
    bool boldOn;                         // each glyph drawn twice, a pixel apart
    bool boxOn;                          // text wraps within the box and is cut off at it
    int boxX, boxY, boxWidth, boxHeight; // boxY is the bottom edge
    float textColour[4];                 // RGBA of the glyphs (their top with the gradient on)
    float gradientColour[4];             // the foot of a glyph when the gradient is on
    float shadowColour[4];               // RGBA of the shadow
};
// The style as the setters and escapes have left it.
TextStyle textStyle();

void setTextSize(int size);
void enableTextShadow();
void enableTextGradient();
// (x, y) is the box's top-left corner; text wraps at its right edge and stops at its bottom.
void setTextBox(int x, int y, int width, int height);
void setTextColour3f(float r, float g, float b);
void setTextColour4f(float r, float g, float b, float a);
void setTextColour3fv(const float *rgb);
void setTextColour4fv(const float *rgba);
void setShadowColour3f(float r, float g, float b);
void setShadowColour4f(float r, float g, float b, float a);
void setShadowColour3fv(const float *rgb);
void setShadowColour4fv(const float *rgba);
void setGradientColour3f(float r, float g, float b);
void setGradientColour4f(float r, float g, float b, float a);
void setGradientColour3fv(const float *rgb);
void setGradientColour4fv(const float *rgba);

// Draws the formatted text with its first glyph's lower-left corner at (x, y) in pixels from
// the viewport's lower-left corner. Needs a current GL context and a loaded font. Escapes:
// \c(r g b) and \a(r g b a) set the colour (0..255), \i+ \i- slant, \b+ \b- bold.
void printText(int x, int y, const char *format, ...) __attribute__((format(printf, 3, 4)));

// The translations are UTF-8 and the font's 256 glyphs Latin-1: each two-byte UTF-8 letter of
// Latin-1's range becomes its one byte, in place; every other byte stays as it is, so Latin-1
// given as such (the text demo's) still draws. printText does this to everything it draws.
void fontBytesFromUtf8(char *text);

// A projection in pixels of the viewport (origin at its lower left), whatever the frame's own;
// pops give back both matrices and leave the model-view matrix current.
void pushPixelProjection(const GLint *viewport);
void popPixelProjection();
