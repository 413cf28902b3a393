// Text overlay demo: a few lines that use every feature of the markup text, over a plain colour.
//
//   text-demo [font.tga]
//
// The font is read from font.tga in the program's data folder unless a path is given: data/
// under the working directory, else the installed or the build tree's data folder.
// Escape or q closes the window.
#include "app/paths.h"
#include "nav/keyboard.h"
#include "text/font.h"
#include "text/markup.h"

#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int DEMO_WIDTH = 640;
constexpr int DEMO_HEIGHT = 480;
constexpr const char *DEMO_TITLE = "Super Vorandel text demo";
constexpr const char *FONT_FILE = "/font.tga";
constexpr int MARGIN = 28;
constexpr int BODY_SIZE = 16;
constexpr int TITLE_SIZE = 32;

// The wrapped box: top-left corner and size in pixels, and the glyph size inside it.
constexpr int BOX_X = MARGIN + 8;
constexpr int BOX_TOP = 160;
constexpr int BOX_WIDTH = 560;
constexpr int BOX_SIZE = 14;
constexpr int BOX_HEIGHT = 5 * BOX_SIZE;
constexpr int PANEL_PADDING = 8;

const float BACKGROUND[3] = {0.25f, 0.29f, 0.37f};
const float PANEL[3] = {0.15f, 0.17f, 0.23f};

// y of the foot of the n-th body line below the title.
int lineY(int n) { return DEMO_HEIGHT - MARGIN - TITLE_SIZE - 36 - n * (BODY_SIZE + 10); }

void drawTitle() {
    setTextSize(TITLE_SIZE);
    enableTextShadow();
    setShadowColour4f(0.0f, 0.0f, 0.0f, 0.85f);
    enableTextGradient();
    setTextColour3f(1.0f, 0.88f, 0.45f);
    setGradientColour3f(0.85f, 0.35f, 0.05f);
    printText(MARGIN, DEMO_HEIGHT - MARGIN - TITLE_SIZE, "Vorandel text");
}

void drawStyleLines() {
    setTextSize(BODY_SIZE);
    printText(MARGIN, lineY(0),
              "Colours: \\c(255 110 110)red \\c(130 235 130)green \\c(120 170 255)blue "
              "\\a(255 255 255 96)faded");
    setTextSize(BODY_SIZE);
    printText(MARGIN, lineY(1), "Styles: plain \\i+italic\\i- \\b+bold\\b- \\i+\\b+both\\b-\\i-");
    setTextSize(BODY_SIZE);
    enableTextShadow();
    setShadowColour3f(0.0f, 0.0f, 0.0f);
    printText(MARGIN, lineY(2), "Shadow: \\b+one pixel up and right\\b-");
    setTextSize(BODY_SIZE);
    enableTextGradient();
    setTextColour3f(1.0f, 0.96f, 0.7f);
    setGradientColour3f(0.95f, 0.35f, 0.1f);
    printText(MARGIN, lineY(3), "Gradient: from the foot to the top");
    setTextSize(BODY_SIZE);
    printText(MARGIN, lineY(4),
              "Latin-1: caf\xe9 na\xefve \xc6r\xf8 \xbfqu\xe9? \xa3"
              "5 \xbd \xa9");
}

// A tab moves the pen five glyph widths, a newline starts the next line at the same x; a colour
// set by escape lasts to the end of the print, so every line sets its own.
void drawTable() {
    setTextSize(BODY_SIZE);
    printText(MARGIN, lineY(5) - 14,
              "\\b+Key   \tAction\\b-\n"
              "\\c(200 205 220)Arrows\t\\c(255 215 110)walk and turn\n"
              "\\c(200 205 220)Mouse \t\\c(255 215 110)look around\n"
              "\\c(200 205 220)Escape\t\\c(255 215 110)quit");
}

void drawPanel(int x, int y, int width, int height) {
    glColor3fv(PANEL);
    glRecti(x, y, x + width, y + height);
}

// The box wraps at its right edge, in the middle of a word if need be, and the text stops at
// its foot.
void drawBox() {
    drawPanel(BOX_X - PANEL_PADDING, BOX_TOP - BOX_HEIGHT - PANEL_PADDING,
              BOX_WIDTH + 2 * PANEL_PADDING, BOX_HEIGHT + 2 * PANEL_PADDING);
    setTextSize(BOX_SIZE);
    setTextBox(BOX_X, BOX_TOP, BOX_WIDTH, BOX_HEIGHT);
    setTextColour3f(0.92f, 0.92f, 0.86f);
    printText(BOX_X, BOX_TOP,
              "A wrapped box: the text runs on to the next line at the box's right edge and "
              "stops at its foot, so this long sentence about the stone hall, its galleries, "
              "its two torches and the clouds over the open roof is cut off before it ends, "
              "which is exactly what the box is for.");
    setTextColour3f(0.75f, 0.78f, 0.85f);
    printText(BOX_X, BOX_TOP - BOX_HEIGHT - 3 * PANEL_PADDING - DEFAULT_TEXT_SIZE,
              "\\i+a %d x %d pixel box at the default size of %d\\i-", BOX_WIDTH, BOX_HEIGHT,
              DEFAULT_TEXT_SIZE);
}

void onDemoDisplay() {
    glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawTitle();
    drawStyleLines();
    drawTable();
    drawBox();
    glutSwapBuffers();
}

void onDemoReshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void onDemoKey(unsigned char key, int, int) {
    if (key == KEY_ESCAPE || key == 'q') exit(0);
}

} // namespace

int main(int argc, char **argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
    glutInitWindowSize(DEMO_WIDTH, DEMO_HEIGHT);
    glutInitWindowPosition(0, 0);
    glutCreateWindow(DEMO_TITLE);
    glutDisplayFunc(onDemoDisplay);
    glutReshapeFunc(onDemoReshape);
    glutKeyboardFunc(onDemoKey);

    const std::string foundPath = findDataFolder(dataSearchFor(nullptr)) + FONT_FILE;
    const char *fontPath = argc > 1 ? argv[1] : foundPath.c_str();
    const int loaded = loadFont(fontPath);
    if (loaded != 1) {
        fprintf(stderr, "text-demo: cannot load the font %s (%d)\n", fontPath, loaded);
        return 1;
    }
    glutMainLoop();
    return 0;
}
