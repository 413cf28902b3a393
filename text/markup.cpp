// Markup text: formatted text over the frame, with colour, slant and weight escapes.
#include "text/markup.h"

#include "text/font.h"

#include <GL/gl.h>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

constexpr int TEXT_STATE_SAVE = 1;
constexpr int TEXT_STATE_RESTORE = 2;
constexpr int TAB_EXTRA_WIDTHS = 4; // a tab moves this many glyph widths beyond the usual one

namespace {

// What a print changes, as it was before the print.
struct SavedGlState {
    GLint polygonModes[2]; // front, back
    GLboolean texture, depthTest, lighting, scissorTest, blend;
    GLint matrixMode;
    GLint blendSource, blendDestination;
};

// What the markup module remembers: the style of the next print and what the print under way
// has put aside.
struct MarkupState {
    TextStyle style;    // starts at the defaults that resetTextStyle puts back
    SavedGlState saved; // the GL state as it was before the print under way
};
// The defaults that resetTextStyle puts back.
constexpr TextStyle DEFAULT_STYLE = {DEFAULT_TEXT_SIZE,
                                     false,
                                     false,
                                     0,
                                     false,
                                     false,
                                     0,
                                     0,
                                     0,
                                     0,
                                     {1.0f, 1.0f, 1.0f, 1.0f},
                                     {0.5f, 0.5f, 0.5f, 1.0f},
                                     {0.5f, 0.5f, 0.5f, 1.0f}};
MarkupState markup = {DEFAULT_STYLE, {}};

struct Pen {
    int x, y;
};

void storeColour(float *colour, float r, float g, float b, float a) {
    colour[0] = r, colour[1] = g, colour[2] = b, colour[3] = a;
}

} // namespace

void setTextSize(int size) { markup.style.textSize = size; }
void enableTextShadow() { markup.style.shadowOn = true; }
void enableTextGradient() { markup.style.gradientOn = true; }

void setTextBox(int x, int y, int width, int height) {
    markup.style.boxOn = true;
    markup.style.boxX = x, markup.style.boxY = y - height, markup.style.boxWidth = width,
    markup.style.boxHeight = height;
}

void setTextColour3f(float r, float g, float b) {
    storeColour(markup.style.textColour, r, g, b, 1.0f);
}
void setTextColour4f(float r, float g, float b, float a) {
    storeColour(markup.style.textColour, r, g, b, a);
}
void setTextColour3fv(const float *c) {
    storeColour(markup.style.textColour, c[0], c[1], c[2], 1.0f);
}
void setTextColour4fv(const float *c) {
    storeColour(markup.style.textColour, c[0], c[1], c[2], c[3]);
}
void setShadowColour3f(float r, float g, float b) {
    storeColour(markup.style.shadowColour, r, g, b, 1.0f);
}
void setShadowColour4f(float r, float g, float b, float a) {
    storeColour(markup.style.shadowColour, r, g, b, a);
}
void setShadowColour3fv(const float *c) {
    storeColour(markup.style.shadowColour, c[0], c[1], c[2], 1.0f);
}
void setShadowColour4fv(const float *c) {
    storeColour(markup.style.shadowColour, c[0], c[1], c[2], c[3]);
}
void setGradientColour3f(float r, float g, float b) {
    storeColour(markup.style.gradientColour, r, g, b, 1.0f);
}
void setGradientColour4f(float r, float g, float b, float a) {
    storeColour(markup.style.gradientColour, r, g, b, a);
}
void setGradientColour3fv(const float *c) {
    storeColour(markup.style.gradientColour, c[0], c[1], c[2], 1.0f);
}
void setGradientColour4fv(const float *c) {
    storeColour(markup.style.gradientColour, c[0], c[1], c[2], c[3]);
}

namespace {

void resetTextColour() { setTextColour4fv(DEFAULT_TEXT_COLOUR); }
void resetShadowColour() { setShadowColour4fv(DEFAULT_SHADE_COLOUR); }
void resetGradientColour() { setGradientColour4fv(DEFAULT_SHADE_COLOUR); }

void resetTextStyle() {
    markup.style.textSize = DEFAULT_TEXT_SIZE;
    markup.style.shadowOn = markup.style.boxOn = markup.style.gradientOn = markup.style.boldOn =
        false;
    markup.style.italicSlant = 0;
    markup.style.boxX = markup.style.boxY = markup.style.boxWidth = markup.style.boxHeight = 0;
    resetTextColour();
    resetShadowColour();
    resetGradientColour();
}

void setCapability(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// Remembers whether the capability is on, then switches it as the text needs it.
GLboolean switchCapability(GLenum capability, bool wanted) {
    const GLboolean was = glIsEnabled(capability);
    if (static_cast<bool>(was) != wanted) setCapability(capability, wanted);
    return was;
}

void saveTextState() {
    glGetIntegerv(GL_POLYGON_MODE, markup.saved.polygonModes);
    // Glyphs are filled squares even when the frame is drawn as wireframe.
    if (markup.saved.polygonModes[0] != GL_FILL) glPolygonMode(GL_FRONT, GL_FILL);
    if (markup.saved.polygonModes[1] != GL_FILL) glPolygonMode(GL_BACK, GL_FILL);
    markup.saved.texture = switchCapability(GL_TEXTURE_2D, true);
    // Text lies over whatever the frame drew, unlit.
    markup.saved.depthTest = switchCapability(GL_DEPTH_TEST, false);
    markup.saved.lighting = switchCapability(GL_LIGHTING, false);
    markup.saved.scissorTest = switchCapability(GL_SCISSOR_TEST, true);
    glGetIntegerv(GL_MATRIX_MODE, &markup.saved.matrixMode);
    glGetIntegerv(GL_BLEND_SRC, &markup.saved.blendSource);
    glGetIntegerv(GL_BLEND_DST, &markup.saved.blendDestination);
    // The glyph's coverage is its alpha.
    markup.saved.blend = switchCapability(GL_BLEND, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The font stays bound, the last glyph's colour stays current and the scissor box stays set.
void restoreTextState() {
    if (markup.saved.polygonModes[0] != GL_FILL)
        glPolygonMode(GL_FRONT, markup.saved.polygonModes[0]);
    if (markup.saved.polygonModes[1] != GL_FILL)
        glPolygonMode(GL_BACK, markup.saved.polygonModes[1]);
    if (markup.saved.lighting) glEnable(GL_LIGHTING);
    if (!markup.saved.blend) glDisable(GL_BLEND);
    glBlendFunc(markup.saved.blendSource, markup.saved.blendDestination);
    if (markup.saved.depthTest) glEnable(GL_DEPTH_TEST);
    if (!markup.saved.texture) glDisable(GL_TEXTURE_2D);
    if (!markup.saved.scissorTest) glDisable(GL_SCISSOR_TEST);
    glMatrixMode(markup.saved.matrixMode);
}

void textState(int mode) {
    if (mode == TEXT_STATE_SAVE) saveTextState();
    if (mode == TEXT_STATE_RESTORE) restoreTextState();
}

int countChar(const char *text, char c) {
    int count = 0;
    for (; *text; ++text)
        if (*text == c) ++count;
    return count;
}

// A scissor side as GL takes it: never negative, never past what an int holds.
GLsizei scissorLength(long long length) {
    return static_cast<GLsizei>(std::clamp<long long>(length, 0, INT_MAX));
}

// Wide enough for every character and reaching from the last line's foot to the first's top.
void scissorToText(int x, int y, int length, int size, int newlines, int tabFactor) {
    glScissor(x, y - size * newlines,
              scissorLength(static_cast<long long>(length) * size * tabFactor),
              scissorLength(static_cast<long long>(size) * (newlines + 1)));
}

void scissorToBox() {
    glScissor(markup.style.boxX, markup.style.boxY, markup.style.boxWidth, markup.style.boxHeight);
}

// The foot takes the gradient colour when the gradient is on; a shadow is flat shadow colour.
void drawGlyph(char c, int x, int y, int size, bool isShadow) {
    const GlyphCorner cell = glyphTable()[static_cast<unsigned char>(c)];
    const float du = glyphStepU(), dv = glyphStepV();
    const float *top = isShadow ? markup.style.shadowColour : markup.style.textColour;
    const float *foot = markup.style.gradientOn && !isShadow ? markup.style.gradientColour : top;
    glBegin(GL_QUADS);
    glColor4fv(foot);
    glTexCoord2f(cell.u, cell.v);
    glVertex2i(x, y);
    glTexCoord2f(cell.u + du, cell.v);
    glVertex2i(x + size, y);
    glColor4fv(top);
    glTexCoord2f(cell.u + du, cell.v + dv);
    glVertex2i(x + size + markup.style.italicSlant, y + size);
    glTexCoord2f(cell.u, cell.v + dv);
    glVertex2i(x + markup.style.italicSlant, y + size);
    glEnd();
}

// The shadow goes first so the glyph covers it; bold is the glyph again one pixel right.
void drawChar(char c, int x, int y, int size) {
    if (markup.style.shadowOn) drawGlyph(c, x + (markup.style.boldOn ? 2 : 1), y + 1, size, true);
    drawGlyph(c, x, y, size, false);
    if (markup.style.boldOn) drawGlyph(c, x + 1, y, size, false);
}

// Reads one integer as "%d" does (white space, a sign, digits) without passing end. Values too
// large for an int are held at its limits.
bool readEscapeInteger(const char **cursor, const char *end, int *value) {
    const char *p = *cursor;
    while (p < end && isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p == end || !isdigit(static_cast<unsigned char>(*p))) return false;
    long long magnitude = 0;
    for (; p < end && isdigit(static_cast<unsigned char>(*p)); ++p)
        magnitude = std::min(magnitude * 10 + (*p - '0'), static_cast<long long>(INT_MAX) + 1);
    *value = static_cast<int>(
        std::clamp<long long>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
    *cursor = p;
    return true;
}

// escape points at the backslash of "\c(r g b)" or "\a(r g b a)". The text is parsed only up
// to end, which need not hold a terminating zero.
int parseColourEscape(const char *escape, const char *end) {
    const int count = escape[1] == 'a' ? 4 : 3;
    const char *open = escape + 2;
    if (open >= end || *open != '(') return -1;
    int values[4] = {0, 0, 0, 255};
    const char *cursor = open + 1;
    for (int i = 0; i < count; ++i)
        if (!readEscapeInteger(&cursor, end, &values[i])) return -1;
    storeColour(markup.style.textColour, static_cast<float>(values[0] / 255.0),
                static_cast<float>(values[1] / 255.0), static_cast<float>(values[2] / 255.0),
                static_cast<float>(values[3] / 255.0));
    const void *close = memchr(open + 1, ')', end - (open + 1));
    // With no ")" the escape takes the rest of the text.
    const char *last = close ? static_cast<const char *>(close) : end - 1;
    return static_cast<int>(last - escape);
}

// 1 for "+", 0 for "-" after the escape letter, -1 for anything else.
int escapeSwitch(const char *escape, const char *end) {
    if (escape + 2 >= end) return -1;
    if (escape[2] == '+') return 1;
    if (escape[2] == '-') return 0;
    return -1;
}

int parseItalicEscape(const char *escape, const char *end) {
    const int on = escapeSwitch(escape, end);
    if (on < 0) return -1;
    markup.style.italicSlant = on ? ITALIC_SLANT : 0;
    return 2;
}

int parseBoldEscape(const char *escape, const char *end) {
    const int on = escapeSwitch(escape, end);
    if (on < 0) return -1;
    markup.style.boldOn = on;
    return 2;
}

// escape points at a backslash before end; returns how many characters after it the escape
// takes. An escape takes no room on the line; an unknown or malformed one draws the backslash
// and the text goes on with the character after it.
int handleEscape(const char *escape, const char *end, Pen *pen, int size) {
    if (escape + 1 == end) return 0; // a backslash that ends the text draws nothing
    int consumed = -1;
    switch (escape[1]) {
    case 'c':
    case 'a': consumed = parseColourEscape(escape, end); break;
    case 'i': consumed = parseItalicEscape(escape, end); break;
    case 'b': consumed = parseBoldEscape(escape, end); break;
    }
    if (consumed < 0) {
        drawChar('\\', pen->x, pen->y, size);
        return 0;
    }
    pen->x -= size;
    return consumed;
}

// Moves the pen to the next line when the glyph would cross the box's right edge; false once
// the pen has left the box at its foot.
bool keepInBox(Pen *pen, int size) {
    if (pen->x + size > markup.style.boxX + markup.style.boxWidth) {
        pen->y -= size;
        pen->x = markup.style.boxX;
    }
    return pen->y >= markup.style.boxY;
}

void layoutText(const char *text, int x, int y, const GLint *viewport) {
    const int size = markup.style.textSize;
    const int length = static_cast<int>(strlen(text));
    const int right = viewport[0] + viewport[2];
    const int newlines = countChar(text, '\n');
    const int tabs = countChar(text, '\t');
    const int tabFactor = tabs > 0 ? TAB_EXTRA_WIDTHS * tabs : 1;
    Pen pen = {x, y};
    if (markup.style.boxOn) {
        scissorToBox();
        pen = {markup.style.boxX, markup.style.boxY + markup.style.boxHeight - size};
    } else {
        scissorToText(x, y, length, size, newlines, tabFactor);
    }
    for (int i = 0; i < length; ++i) {
        // Past the right edge nothing more is drawn, not even on later lines.
        if (pen.x > right) return;
        if (markup.style.boxOn && !keepInBox(&pen, size)) return;
        switch (text[i]) {
        case '\t': pen.x += TAB_EXTRA_WIDTHS * size; break;
        case '\n':
            // Every line starts at the x of the print, in a box too.
            pen.y -= size;
            pen.x = x - size;
            break;
        case '\\': i += handleEscape(text + i, text + length, &pen, size); break;
        default: drawChar(text[i], pen.x, pen.y, size);
        }
        pen.x += size;
    }
}

} // namespace

void pushPixelProjection(const GLint *viewport) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void popPixelProjection() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void fontBytesFromUtf8(char *text) {
    char *to = text;
    for (const char *from = text; *from; ++from) {
        const unsigned char lead = static_cast<unsigned char>(from[0]);
        const unsigned char next = static_cast<unsigned char>(from[1]);
        // U+0080 to U+00FF are two bytes, 0xC2 or 0xC3 then 0x80 to 0xBF: one Latin-1 glyph.
        if ((lead == 0xC2 || lead == 0xC3) && next >= 0x80 && next <= 0xBF) {
            *to++ = static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
            ++from;
        } else {
            *to++ = *from;
        }
    }
    *to = '\0';
}

void printText(int x, int y, const char *format, ...) {
    char text[TEXT_BUFFER_SIZE] = {0};
    va_list args;
    va_start(args, format);
    vsnprintf(text, TEXT_BUFFER_SIZE, format, args);
    va_end(args);
    fontBytesFromUtf8(text);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    textState(TEXT_STATE_SAVE);
    pushPixelProjection(viewport);
    glBindTexture(GL_TEXTURE_2D, fontTexture());
    layoutText(text, x, y, viewport);
    popPixelProjection();
    textState(TEXT_STATE_RESTORE);
    resetTextStyle();
}

TextStyle textStyle() { return markup.style; }
