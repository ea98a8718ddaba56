// Camera maths: world to screen and back, and which way the screen faces.
#include "engine/render/PerspectiveCamera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The camera stands above and behind its target: the offset to it is (0, -34, 32), a distance of
// about 46.7. Both have x = 3, so screen right lines up with world +x.
PerspectiveCamera BattleCamera() {
    PerspectiveCamera camera;
    camera.SetViewport(1280, 720);
    camera.SetFieldOfView(50.0f);
    camera.LookAt({3.0f, 34.0f, -27.0f}, {3.0f, 0.0f, 5.0f});
    return camera;
}

TEST(PerspectiveCamera, WorldToScreenAndBackAgree) {
    const PerspectiveCamera camera = BattleCamera();
    const glm::vec3 points[] = {{3.0f, 0.0f, 5.0f}, {-20.0f, 0.0f, 30.0f}, {25.0f, 4.0f, -2.0f}, {0.0f, 10.0f, 0.0f}};
    for (const glm::vec3& world : points) {
        const glm::vec3 screen = camera.WorldToScreen(world);
        // The round trip works because WorldToScreen keeps the depth in z; a pixel position alone
        // would only name a ray.
        const glm::vec3 back = camera.ScreenToWorld(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f) << "point " << world.x << "," << world.y << "," << world.z;
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
    }
}

TEST(PerspectiveCamera, ScreenAxesAndDepth) {
    const PerspectiveCamera camera = BattleCamera();
    const glm::vec3 target(3.0f, 0.0f, 5.0f);
    const glm::vec3 centre = camera.WorldToScreen(target);
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    // Depth is measured along the view direction. The target lies on that axis, so here it equals
    // the plain distance; for a point off the axis it would be shorter.
    EXPECT_NEAR(centre.z, glm::length(target - camera.Position()), 1e-3f);

    // +x is screen right, the far side of the sea is screen top (y down).
    EXPECT_GT(camera.WorldToScreen(target + glm::vec3(5.0f, 0.0f, 0.0f)).x, centre.x + 10.0f);
    EXPECT_LT(camera.WorldToScreen(target + glm::vec3(0.0f, 0.0f, 5.0f)).y, centre.y - 10.0f);
    // Three units behind the camera the depth turns negative, which lets callers tell such points
    // from visible ones.
    EXPECT_LT(camera.WorldToScreen(camera.Position() - camera.Forward() * 3.0f).z, 0.0f);

    // The screen's corners at a distance lie on the edge of the field of view.
    const glm::vec3 topLeft = camera.ScreenToWorld({0.0f, 0.0f, 10.0f});
    // The transpose of a rotation is its inverse, so this turns the offset into the camera's own
    // axes: x right, y up, z forward.
    const glm::vec3 local = glm::transpose(glm::mat3_cast(camera.Rotation())) * (topLeft - camera.Position());
    EXPECT_NEAR(local.z, 10.0f, 1e-4f);
    // The 50 degree field of view is vertical, so the top edge lies 25 degrees off the axis, a
    // slope of about 0.466. The left edge's slope is that times 1280 / 720, about 0.829.
    EXPECT_NEAR(local.y / local.z, std::tan(glm::radians(25.0f)), 1e-4f);
    EXPECT_NEAR(-local.x / local.z, std::tan(glm::radians(25.0f)) * 1280.0f / 720.0f, 1e-4f);
}

TEST(PerspectiveCamera, ProjectionMatchesScreenConversion) {
    const PerspectiveCamera camera = BattleCamera();
    const glm::vec3 world(-8.0f, 2.0f, 17.0f);
    const glm::vec4 clip = camera.ViewProjection() * glm::vec4(world, 1.0f);
    const glm::vec3 screen = camera.WorldToScreen(world);
    // After the divide by w, clip coordinates run from -1 to 1 and are scaled to pixels. Clip y
    // points up and screen y down, hence the subtraction in the next check.
    EXPECT_NEAR((clip.x / clip.w * 0.5f + 0.5f) * 1280.0f, screen.x, 1e-2f);
    EXPECT_NEAR((0.5f - clip.y / clip.w * 0.5f) * 720.0f, screen.y, 1e-2f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
}

TEST(PerspectiveCamera, BadSettingsKeepTheOldOnes) {
    PerspectiveCamera camera = BattleCamera();
    camera.SetViewport(0, -5);
    camera.SetClipPlanes(5.0f, 1.0f);
    const glm::quat before = camera.Rotation();
    // Looking at its own position gives no direction to turn to, so the rotation has to stay as it
    // was.
    camera.LookAt(camera.Position(), camera.Position());
    EXPECT_EQ(camera.ViewportWidth(), 1280);
    EXPECT_EQ(camera.ViewportHeight(), 720);
    // The dot product of two unit quaternions is 1 when they hold the same rotation.
    EXPECT_FLOAT_EQ(glm::dot(before, camera.Rotation()), 1.0f);
    // Looking straight down still gives a usable camera.
    camera.LookAt({0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // Straight down is parallel to the world's up axis, where a sideways axis can't be had from
    // the two. A depth of 20 shows that the rotation still came out valid.
    EXPECT_NEAR(camera.WorldToScreen({0.0f, 0.0f, 0.0f}).z, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
