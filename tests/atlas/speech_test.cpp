// The speech components: read-aloud, speak-names, speaking on selection, the variants, and
// the two-state icon. The service is the recording fake.
#include "atlas/language/TTSDemoSceneManagerinfo.hpp"
#include "atlas/language/audio.hpp"
#include "atlas/language/tts_forscroll.hpp"
#include "tests/support/search_fixture.hpp"

using seltest::SearchFixture;
using Spoken = std::vector<std::string>;

namespace {

// Each test builds its own scene and presses the buttons through it. The fixture f must stay the
// first member: s and service are references taken from it, and members are initialised in the
// order they are declared.
struct Speech : ::testing::Test {
    SearchFixture f;
    atlas::TTSDemoSceneManager& s = f.speech();
    fakes::Speech& service = f.world.speech;
    // Returns a copy of the colour, so a check after a press has to call this again.
    engine::Color icon(const char* name) { return f.comp<engine::UIImage>(name).color; }
    // For presses that must succeed. A fatal assertion leaves only the function it stands in, so
    // after a failed press the test body itself goes on. Tests that expect a press to fail call
    // f.run directly.
    void run(const std::function<void()>& fn) { ASSERT_TRUE(f.run(fn)); }
};

}  // namespace

// Comparing with a one-element list also checks that the service was set up exactly once.
TEST_F(Speech, CreationSetsUpUSEnglishWithBothTogglesOff) {
    EXPECT_EQ(service.initialised, Spoken{"en-US"});
    EXPECT_FALSE(s.Audio_speak);
    EXPECT_FALSE(s.Audio_objectname);
    EXPECT_EQ(s.colorsel, atlas::kHighlight);
}

TEST_F(Speech, ReadAloudSpeaksTheDescriptionOnceAndASecondPressStopsIt) {
    f.comp<engine::Text>("Content").text = "The thigh bone.";
    run([&] { s.play(); });
    EXPECT_TRUE(s.Audio_speak);
    // The text is taken over at the press, which is why the third press below speaks the changed
    // description.
    EXPECT_EQ(s.stringToEdit, "The thigh bone.");
    EXPECT_EQ(icon("Audioicon"), atlas::kHighlight);
    EXPECT_EQ(service.spoken, Spoken{"The thigh bone."});
    // Finished speaking or not, the toggle stays on until pressed again.
    service.busy = false;
    // Time passes with the service idle, so a toggle that followed the end of speech would have
    // gone off by the next line.
    f.wait(1);
    EXPECT_TRUE(s.Audio_speak);
    // Counted just before the press, so that stops made by earlier steps do not matter and only
    // the difference is checked.
    const int stops = service.stops;
    run([&] { s.play(); });
    EXPECT_FALSE(s.Audio_speak);
    EXPECT_EQ(icon("Audioicon"), s.c);
    EXPECT_EQ(service.stops, stops + 1);
    // Still one entry: the press that turns reading off speaks nothing.
    EXPECT_EQ(service.spoken.size(), 1u);
    // A third press reads the description as it is now, from its start.
    f.comp<engine::Text>("Content").text = "The shin bone.";
    run([&] { s.play(); });
    EXPECT_EQ(service.spoken, (Spoken{"The thigh bone.", "The shin bone."}));
}

// The toggle and its icon do not depend on there being something to say; only the call to speak is
// left out.
TEST_F(Speech, AnEmptyDescriptionIsNotSpokenButTheToggleStillTurnsOn) {
    f.comp<engine::Text>("Content").text = "";
    run([&] { s.play(); });
    EXPECT_TRUE(s.Audio_speak);
    EXPECT_EQ(icon("Audioicon"), atlas::kHighlight);
    EXPECT_TRUE(service.spoken.empty());
}

TEST_F(Speech, SpeakNamesSpeaksNothingNowThenEachSelectionCutsOffThePreviousName) {
    // Both menus are put into their open state by hand, so the false flags after the press show
    // that the press closed them.
    f.obj("SideMenuInOut").get_component<engine::Animator>()->set_bool("back", true);
    f.comp<atlas::viewpanhide>("SideMenuInOut").conviewd = true;
    f.obj("popup menu").get_component<engine::Animator>()->set_bool("back", true);
    run([&] { s.play_objectname(); });
    EXPECT_TRUE(s.Audio_objectname);
    EXPECT_EQ(icon("audio_obj"), atlas::kHighlight);
    EXPECT_TRUE(service.spoken.empty());
    EXPECT_FALSE(f.flag("SideMenuInOut"));
    EXPECT_FALSE(f.flag("popup menu"));
    EXPECT_FALSE(f.comp<atlas::viewpanhide>("SideMenuInOut").conviewd);
    // The flag on "home" runs opposite to the menus' flags: it is true once they are closed.
    EXPECT_TRUE(f.flag("home"));

    // Taken after the toggle went on. The two selections bring the count to stops + 2, and turning
    // the toggle off adds the third stop.
    const int stops = service.stops;
    run([&] { f.game().setobjdetails("Femur"); });
    run([&] { f.game().setobjdetails("Liver"); });
    EXPECT_EQ(service.spoken, (Spoken{"Femur", "Liver"}));
    EXPECT_EQ(service.stops, stops + 2);  // each name first stops what is spoken

    run([&] { s.play_objectname(); });
    EXPECT_FALSE(s.Audio_objectname);
    EXPECT_EQ(icon("audio_obj"), s.c);
    EXPECT_EQ(service.stops, stops + 3);
    // With the toggle off a selection adds no name, so the list keeps its two entries.
    run([&] { f.game().setobjdetails("Tibia"); });
    EXPECT_EQ(service.spoken.size(), 2u);
}

// Both toggles are on when the part is selected. The name is spoken first and the read-aloud is
// ended after it, so the stop that ends the reading silences the name as well.
TEST_F(Speech, ASelectionWhileReadingAloudEndsAllSpeechTheNameIncluded) {
    run([&] { s.play_objectname(); });
    run([&] { s.play(); });
    const int stops = service.stops;
    run([&] { f.game().setobjdetails("Aorta"); });
    EXPECT_FALSE(s.Audio_speak);
    // A selection resets the icon to white, whereas a second press on the button gives it s.c.
    EXPECT_EQ(icon("Audioicon"), engine::Color::white());
    EXPECT_EQ(service.spoken.back(), "Aorta");
    EXPECT_EQ(service.stops, stops + 2);  // before the name, and after it
    // The name is in the record of spoken texts, yet nothing is being spoken any more, because the
    // last stop came after it.
    EXPECT_FALSE(service.busy);
}

TEST_F(Speech, AMissingIconEndsTheToggleWithTheFlagChanged) {
    // With its object inactive the icon cannot be reached, so both presses below fail part-way and
    // f.run returns false.
    f.obj("audio_obj").set_active(false);
    EXPECT_FALSE(f.run([&] { s.play_objectname(); }));
    EXPECT_TRUE(s.Audio_objectname);
    const int stops = service.stops;
    EXPECT_FALSE(f.run([&] { s.play_objectname(); }));
    // The flag flips before the icon is needed, so the second failed press turns it off again.
    EXPECT_FALSE(s.Audio_objectname);
    EXPECT_EQ(service.stops, stops);  // the stop comes after the icon
}

TEST_F(Speech, TheVariantsToggleWithoutClosingMenus) {
    engine::GameObject& page = f.scene->create("Page", &f.obj("Canvas"));
    auto& info = page.add_component<atlas::TTSDemoSceneManagerinfo>();
    engine::GameObject& read_icon = f.scene->create("ReadIcon", &page);
    // The two greys differ from each other and from the highlight, so a colour that was left alone
    // can be told from one that was set.
    read_icon.add_component<engine::UIImage>().color = engine::Color(0.2f, 0.2f, 0.2f, 1);
    engine::GameObject& names_icon = f.scene->create("NamesIcon", &page);
    names_icon.add_component<engine::UIImage>().color = engine::Color(0.3f, 0.3f, 0.3f, 1);
    engine::GameObject& text = f.scene->create("PageText", &page);
    text.add_component<engine::Text>().text = "Page one.";
    auto& scroll = page.add_component<atlas::tts_forscroll>();
    scroll.Audioicon1 = read_icon.ref();
    scroll.Audioiobj = names_icon.ref();
    scroll.contant = SearchFixture::ref_to(*text.get_component<engine::Text>());
    // The new components do their creation work in this frame. The list then holds three entries:
    // one from the scene's own speech component and one from each variant added here.
    f.frame();
    EXPECT_EQ(service.initialised, (Spoken{"en-US", "en-US", "en-US"}));

    // tts_forscroll: speak-names starts on with its icon as the scene tinted it.
    EXPECT_TRUE(scroll.Audio_objectname);
    EXPECT_FALSE(scroll.Audio_speak);
    EXPECT_EQ(scroll.stringToEdit, "Page one.");
    EXPECT_EQ(names_icon.get_component<engine::UIImage>()->color, engine::Color(0.3f, 0.3f, 0.3f, 1));
    // Opened here and left open through all the presses below, so that the last check can show
    // that no variant closed it.
    f.obj("popup menu").get_component<engine::Animator>()->set_bool("back", true);
    // This variant starts with speak-names on, so its first press turns it off and makes one stop.
    int stops = service.stops;
    run([&] { scroll.play_objectname(); });
    EXPECT_FALSE(scroll.Audio_objectname);
    EXPECT_EQ(service.stops, stops + 1);
    EXPECT_EQ(names_icon.get_component<engine::UIImage>()->color, scroll.c);
    // Changed after creation had already stored "Page one.", so the press must read the text
    // component again.
    text.get_component<engine::Text>()->text = "Page two.";
    run([&] { scroll.play(); });
    EXPECT_EQ(service.spoken.back(), "Page two.");
    EXPECT_EQ(read_icon.get_component<engine::UIImage>()->color, atlas::kHighlight);

    // TTSDemoSceneManagerinfo: the icons by name, both toggles off at creation.
    EXPECT_FALSE(info.Audio_objectname);
    run([&] { info.play_objectname(); });
    EXPECT_TRUE(info.Audio_objectname);
    // This is the scene's own "audio_obj" icon, not the NamesIcon that was handed to the other
    // variant.
    EXPECT_EQ(icon("audio_obj"), atlas::kHighlight);
    EXPECT_TRUE(f.flag("popup menu"));  // neither variant closes the menus
}

TEST_F(Speech, TheTwoStateIconAlternatesWhiteAndRed) {
    engine::GameObject& o = f.scene->create("Toggle", &f.obj("Canvas"));
    // Blue is neither of the two states, so the first press has to change the colour to pass.
    o.add_component<engine::UIImage>().color = engine::Color(0, 0, 1, 1);
    auto& a = o.add_component<atlas::audio>();
    f.frame();
    EXPECT_TRUE(a.audi);
    for (engine::Color want : {engine::Color::white(), engine::Color(1, 0, 0, 1), engine::Color::white()}) {
        run([&] { a.active(); });
        EXPECT_EQ(o.get_component<engine::UIImage>()->color, want);
    }
    // The flag starts true and flips with each press, so three presses leave it false.
    EXPECT_FALSE(a.audi);
}

TEST_F(Speech, QuittingShutsTheServiceDown) {
    f.scene->application_quit();
    EXPECT_EQ(service.shutdowns, 1);
}
