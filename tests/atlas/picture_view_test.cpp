// The view a picture notes, and putting a fresh scene into it.
#include <gtest/gtest.h>

#include <cmath>

#include "atlas/drawing/picture_view.hpp"
#include "tests/support/selection_fixture.hpp"

namespace {

using seltest::Fixture;

// Checks that the view of one scene can be written to a text note and brought back in another. The
// first test taps, hides and fades parts, moves the camera, describes the result, restores the
// note into a second, untouched fixture and compares the two part by part. The second test hands
// over notes that must be refused, and checks that a refused note leaves the camera rig at a
// finite position.
TEST(PictureView, AFreshSceneTakesTheViewOfTheNote) {
    Fixture a;
    a.tap("Liver");
    a.wait(0.6f);
    a.run([&] { a.game().hide(); });
    a.tap("Femur");
    a.wait(0.6f);
    a.run([&] { a.game().fadeobj(); });
    a.tap("Tibia");
    a.wait(0.6f);
    ASSERT_EQ(a.game().objectname, "Tibia");
    ASSERT_EQ(a.know("Aorta").knmaterial, atlas::kHidden) << "hidden with the liver's group";
    auto& orbit = a.comp<atlas::SmoothOrbitCam>("CameraSystem");
    orbit.rotationYAxis = 40;
    orbit.rotationXAxis = 15;
    orbit.velocityPanX = 2;
    a.scene->main_camera()->orthographic_size = 3.5f;
    // As a glide to a part leaves it: the orbit turning about that part.
    const engine::Vec3 pivot{0.5f, -1, 0.25f};
    orbit.target = a.scene->create("Pivot").ref();
    orbit.target->transform().set_position(pivot);
    // The new angles, pan velocity and target take effect as frames run, so the scene is stepped
    // before the note is taken.
    a.wait(2);
    const std::string note = atlas::describe_view(*a.scene);

    Fixture b;
    auto& orbit_b = b.comp<atlas::SmoothOrbitCam>("CameraSystem");
    // This pivot is left where it was created, away from the one in the first scene, so the last
    // check passes only if restoring moves it.
    orbit_b.target = b.scene->create("Pivot").ref();
    std::string error;
    ASSERT_TRUE(atlas::restore_view(*b.scene, note, &error)) << error;
    b.wait(2);
    EXPECT_EQ(b.game().objectname, "Tibia");
    EXPECT_TRUE(b.game().selectedobj);
    for (const char* part : {"Femur", "Patella", "Aorta", "Liver", "Lung", "Biceps"})
        EXPECT_EQ(b.look(part), a.look(part)) << part;
    EXPECT_EQ(b.material("Tibia"), "selected");
    const auto &pa = a.obj("CameraSystem").transform(), &pb = b.obj("CameraSystem").transform();
    // The difference dotted with itself is the squared distance, so a tolerance of 1e-6 allows the
    // cameras to be about 0.001 units apart.
    EXPECT_NEAR(engine::Vec3::dot(pa.position() - pb.position(), pa.position() - pb.position()), 0, 1e-6f);
    // A quaternion and its negative describe the same rotation, hence the absolute value: a dot
    // product of 1 or -1 means equal orientation.
    EXPECT_NEAR(std::abs(engine::Quat::dot(pa.rotation(), pb.rotation())), 1, 1e-5f);
    EXPECT_FLOAT_EQ(b.scene->main_camera()->orthographic_size, 3.5f);
    EXPECT_NEAR((orbit_b.target->transform().position() - pivot).length(), 0, 1e-5f) << "turning about the same point";
}

TEST(PictureView, DamagedNotesAndNotesThatNameAPathAreRefused) {
    const char* bad[] = {
        "",
        "not json",
        "[]",
        "{}",
        "{\"scene\": 3}",
        "{\"scene\": \"../male\"}",
        "{\"scene\": \"/etc/passwd\"}",
        "{\"scene\": \".hidden\"}",
        "{\"scene\": \"a b\"}",
    };
    for (const char* note : bad) {
        std::string error;
        EXPECT_FALSE(atlas::view_scene(note, &error)) << note;
        EXPECT_FALSE(error.empty());
    }
    // A hyphen and a dot inside the name are accepted, whereas the list above has a leading dot,
    // slashes and a blank refused.
    EXPECT_EQ(atlas::view_scene("{\"scene\": \"male-2.v1\"}"), "male-2.v1");

    Fixture f;
    std::string error;
    EXPECT_FALSE(atlas::restore_view(*f.scene, "{\"scene\": \"parts\", \"parts\": 5}", &error));
    EXPECT_FALSE(atlas::restore_view(*f.scene, "{\"scene\": \"parts\", \"camera\": {\"distance\": \"far\"}}", &error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    // Numbers no picture of the atlas writes: the camera would be put at infinity, a state
    // would overflow its conversion.
    const char* absurd[] = {
        R"({"scene": "parts", "camera": {"distance": 1e300, "lerpDistance": 1, "rotationXAxis": 0, "rotationYAxis": 0,
            "velocityPanX": 0, "velocityPanY": 0, "position": [0, 0, 0], "rotation": [0, 0, 0], "pan": [0, 0, 0],
            "orthographic_size": 5}})",
        R"({"scene": "parts", "camera": {"distance": 10, "lerpDistance": 10, "rotationXAxis": 1e39, "rotationYAxis": 0,
            "velocityPanX": 0, "velocityPanY": 0, "position": [0, 0, 0], "rotation": [0, 0, 0], "pan": [0, 0, 0],
            "orthographic_size": 5}})",
        R"({"scene": "parts", "camera": {"distance": 10, "lerpDistance": 10, "rotationXAxis": 0, "rotationYAxis": 0,
            "velocityPanX": 0, "velocityPanY": 0, "position": [1e300, 0, 0], "rotation": [0, 0, 0], "pan": [0, 0, 0],
            "orthographic_size": 5}})",
        R"({"scene": "parts", "parts": [{"name": "Femur", "state": 1e12}]})",
        R"({"scene": "parts", "selected": "Femur", "parts": [{"name": "Femur", "state": -1e300}]})",
    };
    for (const char* note : absurd) {
        Fixture g;
        // The string is shared by all rounds, so it is emptied to keep the message of an earlier
        // note from satisfying the check below.
        error.clear();
        EXPECT_FALSE(atlas::restore_view(*g.scene, note, &error)) << note;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
        // Frames run after the refusal so that a bad value, had it been partly applied, would
        // reach the rig's position before it is read.
        g.wait(0.5f);
        const auto& rig = g.obj("CameraSystem").transform();
        EXPECT_TRUE(std::isfinite(rig.position().x) && std::isfinite(rig.position().y) &&
                    std::isfinite(rig.position().z))
            << note;
    }
    // Parts the scene lacks are passed over.
    EXPECT_TRUE(atlas::restore_view(*f.scene, "{\"scene\": \"parts\", \"parts\": [{\"name\": \"Nope\", \"state\": 3}]}",
                                    &error))
        << error;
}

}  // namespace
