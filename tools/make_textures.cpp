// Paints the seventeen BMP textures of the walkthrough (stone, wood, metal, chain, fire, sky).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A fused multiply-add would change low bits from one machine to the next; round every product.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

constexpr uint32_t BMP_HEADER_BYTES = 54;
constexpr uint32_t BMP_INFO_BYTES = 40;
constexpr uint32_t BMP_PIXELS_PER_METRE = 2835;

// ---- small maths (only + - * / sqrt floor fabs, which every IEEE machine rounds alike) ----

double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
double lerp(double a, double b, double t) { return a + (b - a) * t; }
double fract(double v) { return v - std::floor(v); }

double smoothstep(double edge0, double edge1, double v) {
    const double t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

double powInt(double base, int exponent) {
    double result = 1.0;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// sin(k * 45 degrees), so the flame cycle needs no library trigonometry.
double sinEighth(int k) {
    const double half = std::sqrt(0.5);
    const double table[8] = {0.0, half, 1.0, half, 0.0, -half, -1.0, -half};
    return table[((k % 8) + 8) % 8];
}

struct Point {
    double x, y;
};

// Distance from p to the segment a-b, and the nearest point on it.
double segmentDistance(Point p, Point a, Point b, Point *nearest) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    const double t =
        lengthSquared > 0.0 ? clamp01(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared) : 0.0;
    *nearest = {a.x + dx * t, a.y + dy * t};
    const double ex = p.x - nearest->x, ey = p.y - nearest->y;
    return std::sqrt(ex * ex + ey * ey);
}

// Offset wrapped into [-period/2, period/2), for shapes that repeat across an edge.
double wrapOffset(double offset, double period) {
    return offset - period * std::floor(offset / period + 0.5);
}

// ---- colour ----

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)};
}
Rgb scale(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

uint8_t toByte(double v) {
    if (v <= 0.0) return 0;
    if (v >= 255.0) return 255;
    return static_cast<uint8_t>(v + 0.5);
}

// ---- random numbers and noise, our own so every run gives the same bytes ----

uint32_t mixBits(uint32_t z) {
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

struct Rng {
    uint32_t state;
};

uint32_t nextU32(Rng &rng) {
    rng.state += 0x9E3779B9u;
    return mixBits(rng.state);
}

double nextUnit(Rng &rng) { return (nextU32(rng) >> 8) * (1.0 / 16777216.0); }
double nextRange(Rng &rng, double lo, double hi) { return lo + (hi - lo) * nextUnit(rng); }
int nextBelow(Rng &rng, int count) { return static_cast<int>(nextU32(rng) % count); }

uint32_t hashCell(int x, int y, uint32_t seed) {
    return mixBits(static_cast<uint32_t>(x) + mixBits(static_cast<uint32_t>(y) + mixBits(seed)));
}

// Lattice cells per picture along each axis; noise repeats after this many cells.
struct Period {
    int x, y;
};

int wrapIndex(int i, int period) { return ((i % period) + period) % period; }

double gradientDot(int ix, int iy, double fx, double fy, Period period, uint32_t seed) {
    const double d = std::sqrt(0.5);
    const double gx[8] = {1, -1, 0, 0, d, -d, d, -d};
    const double gy[8] = {0, 0, 1, -1, d, d, -d, -d};
    const uint32_t h = hashCell(wrapIndex(ix, period.x), wrapIndex(iy, period.y), seed) & 7u;
    return gx[h] * fx + gy[h] * fy;
}

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Periodic gradient noise in lattice units, roughly -1..1.
double gradientNoise(double x, double y, Period period, uint32_t seed) {
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0), iy = static_cast<int>(fy0);
    const double fx = x - fx0, fy = y - fy0;
    const double n00 = gradientDot(ix, iy, fx, fy, period, seed);
    const double n10 = gradientDot(ix + 1, iy, fx - 1.0, fy, period, seed);
    const double n01 = gradientDot(ix, iy + 1, fx, fy - 1.0, period, seed);
    const double n11 = gradientDot(ix + 1, iy + 1, fx - 1.0, fy - 1.0, period, seed);
    const double u = fade(fx), v = fade(fy);
    return 1.4 * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

// Fractal sum at picture coordinates u, v in [0, 1); each octave doubles the lattice, so it tiles.
double fbm(double u, double v, Period base, int octaves, uint32_t seed) {
    double sum = 0.0, amplitude = 0.5, total = 0.0;
    for (int o = 0; o < octaves; ++o) {
        const Period period{base.x << o, base.y << o};
        sum += amplitude * gradientNoise(u * period.x, v * period.y, period, seed + 7919u * o);
        total += amplitude;
        amplitude *= 0.5;
    }
    return sum / total;
}

// ---- pictures ----

struct Picture {
    int width, height, threshold;
    std::vector<uint8_t> bgr;   // bottom row first, blue first, as the file stores it
    std::vector<uint8_t> shown; // what the painter meant to be seen (1) or keyed out (0)
};

// Unplotted pixels stay black: background for every keyed picture.
Picture makePicture(int width, int height, int threshold) {
    const size_t count = static_cast<size_t>(width) * height;
    return {width, height, threshold, std::vector<uint8_t>(3 * count, 0),
            std::vector<uint8_t>(count, 0)};
}

// Row 0 is the bottom row, as in the file and in texture coordinates.
void plot(Picture &pic, int x, int y, Rgb c) {
    const size_t i = static_cast<size_t>(y) * pic.width + x;
    pic.bgr[3 * i] = toByte(c.b);
    pic.bgr[3 * i + 1] = toByte(c.g);
    pic.bgr[3 * i + 2] = toByte(c.r);
    pic.shown[i] = 1;
}

double pixelU(const Picture &pic, int x) { return (x + 0.5) / pic.width; }
double pixelV(const Picture &pic, int y) { return (y + 0.5) / pic.height; }

// ---- stone: wall, floor and column share one block painter ----

constexpr int MAX_COURSES = 6;

struct MasonryStyle {
    uint32_t seed;
    int courses[MAX_COURSES]; // heights in pixels, bottom up, summing to the height; 0 ends
    int minBlocks, maxBlocks;
    double jitter;    // how far joints stray from even spacing, as a share of a block
    double joint;     // half the mortar gap, pixels
    double corner;    // corner rounding radius, pixels
    double roughness; // edge wobble, pixels
    double bevel;     // width over which a face drops into the joint, pixels
    Rgb stoneA, stoneB, mortar;
    double toneSpread; // brightness difference between blocks
    double grain;      // surface noise
    double tooling;    // fine horizontal tool marks of dressed stone
    double wear;       // polished paths and stains
    double cracks;
    double relief; // strength of the lighting taken from the height field
};

// clang-format off
const MasonryStyle MASONRY_STYLES[] = {
    // Castle wall: uneven courses of rough warm grey and ochre blocks, deep mortar.
    {11u, {46, 56, 40, 62, 52, 0}, 2, 4, 0.3, 2.6, 7.0, 3.5, 7.0, {136, 130, 120}, {158, 136, 100},
     {78, 72, 64}, 0.35, 0.6, 0.0, 0.5, 0.0, 1.2},
    // Floor: large worn flagstones, thin joints.
    {23u, {98, 86, 72, 0, 0, 0}, 2, 3, 0.3, 1.3, 4.0, 1.5, 5.0, {146, 140, 128}, {128, 118, 100},
     {66, 60, 54}, 0.2, 0.35, 0.0, 1.0, 1.0, 0.9},
    // Column: dressed courses, fine joints, tooled faces, light stone.
    {37u, {64, 64, 64, 64, 0, 0}, 2, 2, 0.0, 0.9, 2.0, 0.3, 3.0, {202, 194, 176}, {190, 180, 160},
     {140, 132, 118}, 0.08, 0.2, 1.0, 0.0, 0.0, 0.8},
};
// clang-format on

struct Block {
    int x0, x1, y0, y1; // x may run past the right edge; it wraps
    Rgb tone;
};

void layOutCourse(const MasonryStyle &style, int width, int y0, int y1, Rng &rng,
                  std::vector<Block> *blocks) {
    const int count = style.minBlocks + nextBelow(rng, style.maxBlocks - style.minBlocks + 1);
    const int offset = nextBelow(rng, width);
    int x0 = offset;
    for (int i = 0; i < count; ++i) {
        const double even = static_cast<double>(width) / count;
        const double share = i + 1 + nextRange(rng, -1.0, 1.0) * style.jitter;
        const int x1 = i + 1 == count ? offset + width : offset + static_cast<int>(share * even);
        // One draw per statement: argument order is up to the compiler.
        const double hue = nextUnit(rng);
        const double brightness = 1.0 + nextRange(rng, -1.0, 1.0) * style.toneSpread * 0.5;
        const Rgb tone = scale(mix(style.stoneA, style.stoneB, hue), brightness);
        blocks->push_back({x0, x1, y0, y1, tone});
        x0 = x1;
    }
}

std::vector<Block> layOutBlocks(const MasonryStyle &style, int width) {
    Rng rng{style.seed};
    std::vector<Block> blocks;
    int y0 = 0;
    for (int c = 0; c < MAX_COURSES && style.courses[c] > 0; ++c) {
        layOutCourse(style, width, y0, y0 + style.courses[c], rng, &blocks);
        y0 += style.courses[c];
    }
    return blocks;
}

// Signed distance to a rounded box centred at the origin; negative inside.
double roundedBoxDistance(double x, double y, double halfX, double halfY, double radius) {
    const double qx = std::fabs(x) - (halfX - radius), qy = std::fabs(y) - (halfY - radius);
    const double ox = qx > 0.0 ? qx : 0.0, oy = qy > 0.0 ? qy : 0.0;
    const double inside = qx > qy ? qx : qy;
    return std::sqrt(ox * ox + oy * oy) + (inside < 0.0 ? inside : 0.0) - radius;
}

// Surface colour and height of one stone pixel, `depth` pixels in from its edge.
void stoneSurface(const MasonryStyle &style, const Block &block, double u, double v, double depth,
                  Rgb *albedo, double *height) {
    const uint32_t seed = style.seed;
    const double bumps = fbm(u, v, {16, 16}, 4, seed + 3);
    const double mottle = fbm(u, v, {4, 4}, 3, seed + 4);
    const double pits = fbm(u, v, {64, 64}, 2, seed + 5);
    const double marks = fbm(u, v, {2, 96}, 2, seed + 6);
    const double worn = style.wear * smoothstep(-0.05, 0.3, fbm(u, v, {2, 2}, 3, seed + 7));
    const double stain = style.wear * smoothstep(0.12, 0.4, fbm(u, v, {3, 3}, 3, seed + 8));
    const double crackLine =
        1.0 - smoothstep(0.006, 0.02, std::fabs(fbm(u, v, {3, 3}, 4, seed + 9)));
    const double crack =
        style.cracks * crackLine * smoothstep(0.25, 0.35, fbm(u, v, {2, 2}, 2, seed + 11));
    const double grain = style.grain * (1.0 - 0.6 * worn);
    const double shade = 1.0 +
                         grain * (0.3 * mottle + 0.3 * pits - 0.3 * smoothstep(0.2, 0.5, -pits)) +
                         style.tooling * 0.08 * marks + 0.12 * worn - 0.18 * stain - 0.45 * crack;
    *albedo = scale(mix(block.tone, style.stoneB, 0.25 * clamp01(mottle + 0.3)), shade);
    *height = smoothstep(0.0, style.bevel, depth) +
              grain * (0.8 * bumps + 0.5 * pits + 0.8 * mottle) - 0.6 * crack +
              style.tooling * 0.05 * marks;
}

void mortarSurface(const MasonryStyle &style, double u, double v, Rgb *albedo, double *height) {
    const double sand = fbm(u, v, {64, 64}, 2, style.seed + 10);
    *albedo = scale(style.mortar, 0.9 + 0.25 * sand);
    *height = -0.35 + 0.15 * sand;
}

void paintBlock(const MasonryStyle &style, const Block &block, int width, int height,
                std::vector<Rgb> *albedo, std::vector<double> *relief) {
    const double cx = 0.5 * (block.x0 + block.x1), cy = 0.5 * (block.y0 + block.y1);
    const double hx = 0.5 * (block.x1 - block.x0) - style.joint;
    const double hy = 0.5 * (block.y1 - block.y0) - style.joint;
    for (int y = block.y0; y < block.y1; ++y) {
        for (int bx = block.x0; bx < block.x1; ++bx) {
            const int x = bx % width;
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            const double edge =
                roundedBoxDistance(bx + 0.5 - cx, y + 0.5 - cy, hx, hy, style.corner) +
                style.roughness * fbm(u, v, {8, 8}, 4, style.seed + 1);
            const size_t i = static_cast<size_t>(y) * width + x;
            // Blend across the last pixel of the edge so joints do not stair-step.
            const double cover = clamp01(0.5 - edge);
            Rgb stone{}, mortar{};
            double stoneHeight = 0.0, mortarHeight = 0.0;
            if (cover > 0.0) stoneSurface(style, block, u, v, -edge, &stone, &stoneHeight);
            if (cover < 1.0) mortarSurface(style, u, v, &mortar, &mortarHeight);
            (*albedo)[i] = mix(mortar, stone, cover);
            (*relief)[i] = lerp(mortarHeight, stoneHeight, cover);
        }
    }
}

// Light from the upper left, taken from the slopes of the (wrapping) height field.
double reliefLight(const std::vector<double> &h, int width, int height, int x, int y,
                   double strength) {
    const auto at = [&](int px, int py) {
        return h[static_cast<size_t>(wrapIndex(py, height)) * width + wrapIndex(px, width)];
    };
    const double slopeX = 0.5 * (at(x + 1, y) - at(x - 1, y));
    const double slopeY = 0.5 * (at(x, y + 1) - at(x, y - 1));
    const double light = 1.0 + strength * (slopeX - slopeY) + 0.2 * (at(x, y) - 1.0);
    return light < 0.45 ? 0.45 : (light > 1.5 ? 1.5 : light);
}

void paintMasonry(Picture &pic, int variant) {
    const MasonryStyle &style = MASONRY_STYLES[variant];
    const size_t count = static_cast<size_t>(pic.width) * pic.height;
    std::vector<Rgb> albedo(count, Rgb{0, 0, 0});
    std::vector<double> relief(count, 0.0);
    for (const Block &block : layOutBlocks(style, pic.width)) {
        paintBlock(style, block, pic.width, pic.height, &albedo, &relief);
    }
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const double light = reliefLight(relief, pic.width, pic.height, x, y, style.relief);
            plot(pic, x, y, scale(albedo[static_cast<size_t>(y) * pic.width + x], light));
        }
    }
}

// ---- wood: grain along the picture's horizontal axis ----

constexpr int WOOD_RINGS = 9;

double knotPull(double u, double v, const Picture &pic, double *core) {
    const double knotU[2] = {0.28, 0.71}, knotV[2] = {0.36, 0.68}, size[2] = {7.0, 5.0};
    double pull = 0.0;
    *core = 0.0;
    for (int k = 0; k < 2; ++k) {
        const double dx = (u - knotU[k]) * pic.width / (2.2 * size[k]);
        const double dy = (v - knotV[k]) * pic.height / size[k];
        const double d2 = dx * dx + dy * dy;
        pull -= 1.3 * dy / (1.0 + d2); // grain parts around the knot
        *core += 1.0 - smoothstep(0.6, 1.0, d2);
    }
    return pull;
}

void paintWood(Picture &pic, int) {
    const Rgb early{176, 122, 72}, late{104, 64, 34}, knot{72, 42, 22};
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const double u = pixelU(pic, x), v = pixelV(pic, y);
            double core = 0.0;
            const double pull = knotPull(u, v, pic, &core);
            const double warp = 0.06 * fbm(u, v, {2, 1}, 3, 101u);
            const double ring = fract((v + warp) * WOOD_RINGS + pull);
            const double lateWood =
                smoothstep(0.55, 0.9, ring) * (1.0 - smoothstep(0.92, 1.0, ring));
            const double streak = fbm(u, v, {4, 64}, 3, 102u);
            const double fibre = fbm(u, v, {16, 128}, 1, 103u);
            Rgb c = mix(early, late, clamp01(0.7 * lateWood + 0.45 * streak + 0.15 * fibre + 0.1));
            c = mix(c, knot, clamp01(core) * 0.8);
            plot(pic, x, y, c);
        }
    }
}

// ---- bazooka: olive tube, length along the vertical axis, round across the horizontal ----

struct Lighting {
    double diffuse, highlight;
};

// A cylinder seen side on: n runs -1..1 across it; light comes from the upper left front.
Lighting cylinderLight(double n, double lightX, double lightZ, int shininess) {
    const double nz = std::sqrt(clamp01(1.0 - n * n));
    const double diffuse = n * lightX + nz * lightZ;
    const double hx = lightX, hz = lightZ + 1.0, hl = std::sqrt(hx * hx + hz * hz);
    const double highlight = n * hx / hl + nz * hz / hl;
    return {clamp01(diffuse), powInt(clamp01(highlight), shininess)};
}

// Stencilled characters: random 3 x 5 cells, reading along the tube, on its lit front.
bool stencilAt(const Picture &pic, int x, int y) {
    constexpr int CELL = 3, GLYPHS = 6;
    const int along = y - pic.height / 3, up = x - (pic.width / 2 - 6);
    if (along < 0 || up < 0 || up >= 5 * CELL || along >= GLYPHS * 4 * CELL) return false;
    const int glyph = along / (4 * CELL), column = (along % (4 * CELL)) / CELL, row = up / CELL;
    if (column == 3) return false; // gap between characters
    return (hashCell(glyph, column * 5 + row, 211u) & 3u) != 0;
}

bool within(double v, double lo, double hi) { return v >= lo && v < hi; }

Rgb bazookaPaint(const Picture &pic, int x, int y) {
    const Rgb olive{92, 104, 50}, yellow{196, 168, 48}, steel{74, 76, 72}, ink{222, 212, 160};
    const double u = pixelU(pic, x), v = pixelV(pic, y);
    if (v < 0.03 || v >= 0.97) return steel; // bare metal at both ends
    if (within(v, 0.06, 0.08) || within(v, 0.9, 0.92)) return scale(olive, 0.45);
    if (within(v, 0.69, 0.735)) return yellow;
    if (stencilAt(pic, x, y)) return ink;
    const double blotch = fbm(u, v, {3, 6}, 3, 201u);
    const double scratch = fbm(u, v, {32, 4}, 3, 202u);
    if (scratch > 0.42) return {150, 150, 138};
    return scale(olive, 1.0 + 0.12 * blotch);
}

void paintBazooka(Picture &pic, int) {
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const Lighting lit = cylinderLight(2.0 * pixelU(pic, x) - 1.0, -0.5, 0.866, 24);
            const Rgb paint = bazookaPaint(pic, x, y);
            plot(
                pic, x, y,
                add(scale(paint, 0.3 + 0.85 * lit.diffuse), scale({110, 110, 100}, lit.highlight)));
        }
    }
}

// ---- chain: links along the vertical axis, face-on and edge-on in turn ----

constexpr double CHAIN_PITCH = 128.0;  // one face-on and one edge-on link
constexpr double LINK_STRAIGHT = 14.0; // half the straight part of a link's centre line
constexpr double LINK_RADIUS = 22.0;   // radius of its rounded ends
constexpr double LINK_WIRE = 7.5;      // wire radius

// Shaded steel for a pixel `across` (0 axis .. 1 rim) from a wire, (dx, dy) pointing away from it.
Rgb wireColour(double across, double dx, double dy) {
    const double nz = std::sqrt(clamp01(1.0 - across * across));
    const double nx = dx * across, ny = dy * across;
    const double lx = -0.45, ly = 0.55, lz = 0.70;
    const double diffuse = clamp01(nx * lx + ny * ly + nz * lz);
    const double hx = lx, hy = ly, hz = lz + 1.0, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double highlight = powInt(clamp01((nx * hx + ny * hy + nz * hz) / hl), 20);
    const Rgb dark{52, 54, 60}, mid{168, 170, 178}, shine{90, 90, 84};
    return add(mix(dark, mid, diffuse), scale(shine, highlight));
}

// Steel of the wire around centre line a-b at `radius`, or false outside it.
bool linkPixel(Point p, Point a, Point b, double radius, Rgb *colour) {
    Point nearest{};
    const double d = segmentDistance(p, a, b, &nearest);
    const double offset = d - radius, across = std::fabs(offset) / LINK_WIRE;
    if (across > 1.0) return false;
    const double away = d > 0.0 ? (offset < 0.0 ? -1.0 : 1.0) / d : 0.0;
    *colour = wireColour(across, away * (p.x - nearest.x), away * (p.y - nearest.y));
    return true;
}

void paintChain(Picture &pic, int) {
    const double cx = 0.5 * pic.width, reach = LINK_STRAIGHT + LINK_RADIUS;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const double px = x + 0.5 - cx;
            const Point face{px, wrapOffset(y + 0.5 - 0.5 * CHAIN_PITCH, CHAIN_PITCH)};
            const Point edge{px, wrapOffset(y + 0.5, CHAIN_PITCH)};
            Rgb c{};
            // The edge-on link passes in front of the face-on link's end.
            if (linkPixel(edge, {0, -reach}, {0, reach}, 0.0, &c)) {
                plot(pic, x, y, c);
            } else if (linkPixel(face, {0, -LINK_STRAIGHT}, {0, LINK_STRAIGHT}, LINK_RADIUS, &c)) {
                const bool shadowed =
                    std::fabs(px) < LINK_WIRE + 4.0 && std::fabs(edge.y) < reach + LINK_WIRE;
                plot(pic, x, y, shadowed ? scale(c, 0.55) : c);
            }
        }
    }
}

// ---- lightning: a jagged bolt from the left edge to the right, with forks ----

struct Stroke {
    Point a, b;
    double width; // core radius, pixels
};

constexpr double BOLT_GLOW = 4.0; // glow reach in core radii
constexpr int BOLT_DEPTH = 7;     // halvings of the main bolt: 128 strokes

Point clampInside(Point p, double size) {
    const double lo = 10.0, hi = size - 10.0;
    return {p.x < lo ? lo : (p.x > hi ? hi : p.x), p.y < lo ? lo : (p.y > hi ? hi : p.y)};
}

void addBolt(Point a, Point b, double width, int depth, double size, Rng &rng,
             std::vector<Stroke> *strokes) {
    if (depth == 0) {
        strokes->push_back({a, b, width});
        return;
    }
    const double jag = depth == BOLT_DEPTH ? 0.08 : 0.25; // the whole bolt stays near the middle
    const double dx = b.x - a.x, dy = b.y - a.y, bend = nextRange(rng, -1.0, 1.0) * jag;
    const Point mid =
        clampInside({0.5 * (a.x + b.x) - dy * bend, 0.5 * (a.y + b.y) + dx * bend}, size);
    addBolt(a, mid, width, depth - 1, size, rng, strokes);
    addBolt(mid, b, width, depth - 1, size, rng, strokes);
    // Forks leave from the middle of mid-sized stretches, so none is longer than a quarter picture.
    if (depth >= 4 && depth <= 6 && nextUnit(rng) < 0.4) {
        const double side = nextUnit(rng) < 0.5 ? -1.0 : 1.0;
        const double turn = side * nextRange(rng, 0.8, 1.3);
        const double reach = nextRange(rng, 0.6, 1.0);
        const Point end =
            clampInside({mid.x + (dx - turn * dy) * reach, mid.y + (dy + turn * dx) * reach}, size);
        const double forkWidth = width * 0.62 < 1.0 ? 1.0 : width * 0.62;
        addBolt(mid, end, forkWidth, depth - 1, size, rng, strokes);
    }
}

Rgb boltColour(double q) {
    const Rgb white{255, 255, 255}, blueWhite{196, 214, 255}, glow{160, 150, 255},
        rim{118, 70, 226};
    if (q <= 1.0) return mix(white, blueWhite, q * q);
    return mix(glow, rim, (q - 1.0) / (BOLT_GLOW - 1.0));
}

void paintLightning(Picture &pic, int) {
    Rng rng{401u};
    std::vector<Stroke> strokes;
    const double size = pic.width, middle = 0.5 * pic.height;
    addBolt({0.0, middle}, {size, middle}, 2.2, BOLT_DEPTH, size, rng, &strokes);
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            double q = BOLT_GLOW + 1.0; // distance in core radii to the nearest stroke
            for (const Stroke &s : strokes) {
                Point nearest{};
                const double d = segmentDistance({x + 0.5, y + 0.5}, s.a, s.b, &nearest) / s.width;
                if (d < q) q = d;
            }
            if (q < BOLT_GLOW) plot(pic, x, y, boltColour(q));
        }
    }
}

// ---- flames: one flame, eight frames of a loop ----

// Heat at u, v for frame k: above 0 is flame. The noise scrolls one picture height per cycle.
double flameHeat(double u, double v, int k) {
    const double tall = 0.78 + 0.06 * sinEighth(k) + 0.03 * sinEighth(3 * k + 1);
    const double h = v / tall; // 0 at the base, 1 at the tip
    if (h >= 1.15) return -1.0;
    const double sway = (0.07 * sinEighth(k + 2) + 0.03 * sinEighth(2 * k) * h) * h * h;
    const double hc = clamp01(h);
    const double halfWidth = 0.30 * 2.6 * std::sqrt(hc) * (1.0 - hc) + 0.06 * hc + 0.002;
    const double scroll = v - k / 8.0;
    const double lick = 0.12 * h * fbm(u, scroll, {2, 2}, 3, 302u); // tongues bend sideways
    const double across = (u - 0.5 - sway - lick) / halfWidth;
    const double body = 1.0 - across * across - 0.9 * h * h;
    const double tongues = fbm(u - 0.5 * sway, scroll, {5, 3}, 4, 301u);
    return body + (0.3 + 1.4 * h) * tongues;
}

Rgb flameColour(double heat, double h) {
    const Rgb red{168, 28, 0}, orange{238, 96, 6}, amber{255, 160, 24}, yellow{255, 222, 96},
        white{255, 250, 220};
    const double t = 0.7 * heat + 0.3 * (1.0 - clamp01(h)); // the base burns hotter
    if (t < 0.18) return mix(red, orange, t / 0.18);
    if (t < 0.4) return mix(orange, amber, (t - 0.18) / 0.22);
    if (t < 0.7) return mix(amber, yellow, (t - 0.4) / 0.3);
    return mix(yellow, white, clamp01((t - 0.7) / 0.25));
}

void paintFlame(Picture &pic, int frame) {
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const double u = pixelU(pic, x), v = pixelV(pic, y);
            const double heat = flameHeat(u, v, frame);
            if (heat > 0.0) plot(pic, x, y, flameColour(heat, v / 0.78));
        }
    }
}

// ---- sky: clouds as broad masses of fractal noise above a cover level, lit from one side ----

struct CloudStyle {
    uint32_t seed;
    Period massPeriod; // where the clouds are: a coarse noise
    double massWeight;
    Period base; // their billows; unequal periods stretch them into streaks
    int octaves;
    double cover;     // density where cloud begins
    double thickness; // density above the cover at which a cloud is fully dense
    Rgb rim, shade, lit;
};

// clang-format off
const CloudStyle CLOUD_STYLES[] = {
    // Cumulus: separate heaps with billowed edges, grey where shadowed, white where lit.
    {501u, {3, 3}, 1.2, {4, 4}, 5, 0.1, 0.3, {172, 176, 188}, {200, 204, 216}, {255, 255, 255}},
    // High thin cloud: soft streaks along the horizontal axis, bluish white, over the blue.
    {502u, {1, 4}, 0.6, {2, 8}, 4, 0.05, 0.5, {150, 178, 222}, {188, 204, 232}, {244, 248, 255}},
};
// clang-format on

// How far towards the light a shadow is sampled, in pictures: the same shapes at any size.
constexpr double CLOUD_SHADOW_REACH = 5.0 / 256.0;

double cloudDensity(const CloudStyle &style, double u, double v) {
    const double mass = fbm(u, v, style.massPeriod, 2, style.seed + 1);
    return style.massWeight * mass + fbm(u, v, style.base, style.octaves, style.seed) - style.cover;
}

// The cloud's colour where it is `density` above its cover; *fill is how dense it looks (0..1).
Rgb cloudColour(const CloudStyle &style, double u, double v, double density, double *fill) {
    const double nearSun =
        cloudDensity(style, u - 0.5 * CLOUD_SHADOW_REACH, v + CLOUD_SHADOW_REACH);
    const double light = clamp01(0.55 + 4.0 * (density - nearSun));
    *fill = smoothstep(0.0, 1.0, density / style.thickness);
    return mix(style.rim, mix(style.shade, style.lit, light), *fill);
}

// Cumulus keyed on black: the picture is large enough that its keyed edges, magnified to the
// size they are seen from the hall (about a texel a pixel in the window), do not stair-step.
void paintClouds(Picture &pic, int variant) {
    const CloudStyle &style = CLOUD_STYLES[variant];
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const double u = pixelU(pic, x), v = pixelV(pic, y);
            const double density = cloudDensity(style, u, v);
            if (density <= 0.0) continue;
            double fill = 0.0;
            plot(pic, x, y, cloudColour(style, u, v, density, &fill));
        }
    }
}

// The sky above the clouds, opaque everywhere: no texel is black, so nothing is keyed out and
// the hall is never open to the black clear colour. A blue that deepens in broad patches, with
// thin cloud blended softly into it rather than cut out.
void paintSky(Picture &pic, int variant) {
    const CloudStyle &style = CLOUD_STYLES[variant];
    const Rgb pale{112, 162, 222}, deep{34, 78, 168};
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const double u = pixelU(pic, x), v = pixelV(pic, y);
            const double depth = smoothstep(-0.35, 0.45, fbm(u, v, {2, 2}, 3, style.seed + 2));
            const Rgb blue = mix(pale, deep, depth);
            const double density = cloudDensity(style, u, v);
            double fill = 0.0;
            const Rgb cloud = cloudColour(style, u, v, density > 0.0 ? density : 0.0, &fill);
            // The thinnest cloud is a haze: a little of it shows before the cover is reached.
            const double haze = 0.25 * smoothstep(-0.3, 0.0, density);
            plot(pic, x, y, mix(blue, cloud, density > 0.0 ? 0.25 + 0.7 * fill : haze));
        }
    }
}

// ---- the seventeen files ----

using Painter = void (*)(Picture &pic, int variant);

struct TextureFile {
    const char *name;
    int width, height;
    int threshold; // the loader keys out pixels with every channel at or below this
    bool opaque;   // no pixel may be keyed out
    Painter paint;
    int variant;
};

const TextureFile TEXTURE_FILES[] = {
    {"mur.bmp", 256, 256, 0, true, paintMasonry, 0},
    {"sol.bmp", 256, 256, 0, true, paintMasonry, 1},
    {"chain.bmp", 128, 256, 15, false, paintChain, 0},
    {"bazooka2.bmp", 128, 256, 0, true, paintBazooka, 0},
    {"eclair.bmp", 256, 256, 106, false, paintLightning, 0},
    {"flame1.bmp", 64, 128, 90, false, paintFlame, 0},
    {"flame2.bmp", 64, 128, 90, false, paintFlame, 1},
    {"flame3.bmp", 64, 128, 90, false, paintFlame, 2},
    {"flame4.bmp", 64, 128, 90, false, paintFlame, 3},
    {"flame5.bmp", 64, 128, 90, false, paintFlame, 4},
    {"flame6.bmp", 64, 128, 90, false, paintFlame, 5},
    {"flame7.bmp", 64, 128, 90, false, paintFlame, 6},
    {"flame8.bmp", 64, 128, 90, false, paintFlame, 7},
    {"wood.bmp", 256, 128, 0, true, paintWood, 0},
    {"colonne.bmp", 256, 256, 0, true, paintMasonry, 2},
    {"cloud.bmp", 1024, 1024, 96, false, paintClouds, 0},
    {"cloud2.bmp", 512, 512, 0, true, paintSky, 1},
};

static_assert(sizeof TEXTURE_FILES / sizeof TEXTURE_FILES[0] == 17, "one row per texture file");

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The loader's rule must agree with the painter's intent at every pixel.
bool checkPicture(const TextureFile &file, const Picture &pic) {
    if (!isPowerOfTwo(pic.width) || !isPowerOfTwo(pic.height) || pic.width % 4 != 0) {
        fprintf(stderr,
                "make-textures: %s is %d x %d, not powers of two with width a multiple of 4\n",
                file.name, pic.width, pic.height);
        return false;
    }
    for (size_t i = 0; i < pic.shown.size(); ++i) {
        const uint8_t *p = &pic.bgr[3 * i];
        const bool keptByLoader =
            p[0] > pic.threshold || p[1] > pic.threshold || p[2] > pic.threshold;
        if (file.opaque && !pic.shown[i]) {
            fprintf(stderr, "make-textures: %s pixel (%zu, %zu) is left unpainted\n", file.name,
                    i % pic.width, i / pic.width);
            return false;
        }
        if (keptByLoader != (pic.shown[i] != 0)) {
            fprintf(
                stderr,
                "make-textures: %s pixel (%zu, %zu) = (%d, %d, %d) is %s by threshold %d but was "
                "meant to be %s\n",
                file.name, i % pic.width, i / pic.width, p[2], p[1], p[0],
                keptByLoader ? "kept" : "keyed out", pic.threshold,
                pic.shown[i] ? "shown" : "background");
            return false;
        }
    }
    return true;
}

void putLittleEndian(std::vector<uint8_t> *out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> encodeBmp(const Picture &pic) {
    const uint32_t pixelBytes = static_cast<uint32_t>(pic.bgr.size());
    std::vector<uint8_t> out{'B', 'M'};
    putLittleEndian(&out, BMP_HEADER_BYTES + pixelBytes, 4);
    putLittleEndian(&out, 0, 4); // two reserved words
    putLittleEndian(&out, BMP_HEADER_BYTES, 4);
    putLittleEndian(&out, BMP_INFO_BYTES, 4);
    putLittleEndian(&out, static_cast<uint32_t>(pic.width), 4);
    putLittleEndian(&out, static_cast<uint32_t>(pic.height), 4); // positive: bottom row first
    putLittleEndian(&out, 1, 2);                                 // planes
    putLittleEndian(&out, 24, 2);                                // bits per pixel
    putLittleEndian(&out, 0, 4);                                 // no compression
    putLittleEndian(&out, pixelBytes, 4);
    putLittleEndian(&out, BMP_PIXELS_PER_METRE, 4);
    putLittleEndian(&out, BMP_PIXELS_PER_METRE, 4);
    putLittleEndian(&out, 0, 4); // colours used
    putLittleEndian(&out, 0, 4); // colours important
    out.insert(out.end(), pic.bgr.begin(), pic.bgr.end());
    return out;
}

bool writeFile(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *file = fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char **argv) {
    const std::string folder = argc > 1 ? argv[1] : "data";
    // Paint and check everything first, so a failed check leaves no half-written folder.
    std::vector<Picture> pictures;
    for (const TextureFile &file : TEXTURE_FILES) {
        pictures.push_back(makePicture(file.width, file.height, file.threshold));
        file.paint(pictures.back(), file.variant);
        if (!checkPicture(file, pictures.back())) return 1;
    }
    std::error_code error; // a folder that cannot be made shows up as a failed write below
    std::filesystem::create_directories(folder, error);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string path = folder + "/" + TEXTURE_FILES[i].name;
        if (!writeFile(path, encodeBmp(pictures[i]))) {
            fprintf(stderr, "make-textures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    printf("make-textures: wrote %zu pictures to %s\n", pictures.size(), folder.c_str());
    return 0;
}
