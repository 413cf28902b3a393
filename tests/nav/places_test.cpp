// The named places: each name reads as the view the test writes for it, in any case; a name that
// is no place is refused; in walk mode every place stands the walker clear of the building.
#include "nav/places.h"
#include "nav/view.h"
#include "nav/walk.h"
#include "scene/collision.h"
#include "scene/collision_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

struct NamedView {
    const char *name;
    Camera eye;
};

// Written out here, not read from the program's table.
const NamedView EXPECTED[] = {
    {"entrance", {0.0f, 1.5f, 38.5f, 0.0f, 0.0f}},
    {"dais", {0.0f, 1.5f, 6.5f, 0.0f, 12.0f}},
    {"left-torch", {-3.0f, 1.5f, -8.0f, 58.0f, 3.0f}},
    {"right-torch", {3.0f, 1.5f, -8.0f, 302.0f, 3.0f}},
    {"bridge", {0.0f, 7.0f, 26.5f, 0.0f, -12.0f}},
    {"left-gallery", {-6.0f, 7.0f, 37.0f, 0.0f, -5.0f}},
    {"right-gallery", {6.0f, 7.0f, 37.0f, 0.0f, -5.0f}},
    {"left-wing", {-15.0f, 1.5f, 2.0f, 270.0f, 0.0f}},
    {"right-wing", {15.0f, 1.5f, 2.0f, 90.0f, 0.0f}},
    {"left-stairs", {-1.0f, 1.5f, 8.7f, 90.0f, 15.0f}},
    {"right-stairs", {1.0f, 1.5f, 8.7f, 270.0f, 15.0f}},
};
static_assert(sizeof EXPECTED / sizeof EXPECTED[0] == PLACE_COUNT, "every place written out");

void expectSameEye(const Camera &got, const Camera &want, const std::string &what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.z, want.z) << what;
    EXPECT_EQ(got.yaw, want.yaw) << what;
    EXPECT_EQ(got.pitch, want.pitch) << what;
}

TEST(Places, EachNameReadsAsItsViewInAnyCase) {
    for (int p = 0; p < PLACE_COUNT; ++p) {
        const NamedView &want = EXPECTED[p];
        EXPECT_STREQ(placeAt(p).name, want.name) << "the keys' order";
        std::string upper = want.name;
        for (char &c : upper)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        for (const std::string &given : {std::string(want.name), upper}) {
            Camera eye{};
            std::string why;
            ASSERT_TRUE(readView(given.c_str(), &eye, &why)) << given << ": " << why;
            expectSameEye(eye, want.eye, given);
        }
        // The numbers as F1 shows them read back to the same eye.
        Camera shown{};
        std::string why;
        ASSERT_TRUE(readView(roundedViewText(want.eye).c_str(), &shown, &why)) << why;
        expectSameEye(shown, want.eye, std::string(want.name) + " as F1 shows it");
        EXPECT_GT(std::string(placeAt(p).label).size(), 3u);
    }
    EXPECT_EQ(findPlace("bridge "), -1) << "no space taken";
    EXPECT_EQ(findPlace(""), -1);
}

TEST(Places, ANameThatIsNoPlaceIsRefusedNamingThePlaces) {
    for (const char *bad : {"daiz", "d", "bridge2", "Entrance,1,2,3,4", "left torch"}) {
        Camera eye{1, 2, 3, 4, 5};
        std::string why;
        EXPECT_FALSE(readView(bad, &eye, &why)) << bad;
        EXPECT_NE(why.find(std::string("'") + bad + "' is neither a place"), std::string::npos)
            << why;
        EXPECT_NE(why.find("entrance, dais, left-torch"), std::string::npos) << why;
        EXPECT_NE(why.find("right-stairs) nor five numbers X,Y,Z,YAW,PITCH"), std::string::npos)
            << why;
        EXPECT_EQ(eye.x, 1.0f) << "left as it was";
    }
}

// The walker a place stands stands on a floor, its whole body clear of every solid, at the
// place's x and z (nothing there pushed it aside) and facing the place's way.
TEST(Places, WalkModeStandsTheWalkerOnTheFloorBelowClearOfEverySolid) {
    std::vector<CollisionPolygon> polygons = buildingPolygons();
    addStairRails(polygons);
    const CollisionModel world = makeCollisionModel(polygons);
    constexpr double RADIUS = 0.25, EYE = 1.5, HEIGHT = 1.75;
    for (const NamedView &place : EXPECTED) {
        const Walker w = placeWalker(world, place.eye);
        SCOPED_TRACE(place.name);
        EXPECT_TRUE(w.grounded);
        EXPECT_FLOAT_EQ(w.eye.x, place.eye.x);
        EXPECT_FLOAT_EQ(w.eye.z, place.eye.z);
        EXPECT_FLOAT_EQ(w.eye.yaw, place.eye.yaw);
        EXPECT_NEAR(w.eye.y, w.feet + EYE, 1e-4);
        // The floor below the eye, the ground floor or a gallery's 5.5.
        EXPECT_LE(w.feet, place.eye.y - EYE + 1e-4);
        const double floor = place.eye.y > 5 ? 5.5 : 0.0;
        EXPECT_NEAR(w.feet, floor, 0.11) << "a stair's foot plate is 0.1";
        EXPECT_NEAR(groundHeight(world, w.eye.x, w.eye.z, RADIUS, w.feet + 0.01), w.feet, 1e-4);
        EXPECT_TRUE(
            cylinderIsFree(world, w.eye.x, w.eye.z, RADIUS, w.feet + 0.01, w.feet + HEIGHT));
        for (double y : {w.feet + 0.1, w.feet + EYE, w.feet + HEIGHT - 0.05})
            EXPECT_FALSE(enclosedBySolid(world, w.eye.x, y, w.eye.z)) << y;
    }
}

} // namespace
