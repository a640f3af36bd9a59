/*
 * Relabels the four operation buttons from a table that start fills, so start must come before
 * SetLanguage. SetLanguage records the id here and in kmain, then sets each label's text, font and
 * size.
 */
#include "atlas/language/maltylanguage.hpp"

#include "atlas/scene/names.hpp"
#include "atlas/selection/kmain.hpp"
#include "engine/context.hpp"
#include "engine/scene.hpp"

namespace atlas {

LabelTable maltylanguage::table() {
    // The row is the language id and the column follows the order of lebles: row 4, column 2 is
    // "Ocultar", the Hide label in Spanish.
    return {{
        {"Xray", "Xray Others", "Hide ", "Hide Others"},
        {",Dljs", "vU; ,Dljs", "fNik,a", "vU; fNik,a"},
        {"X-Ray", "X-Ray Andere", "Verstecken", "Andere Verstecken"},
        {"X-射线", "X射線 其他", "隱藏", "隱藏其他"},
        {"Rayos X", "Rayos X Otros", "Ocultar", "Ocultar Otros"},
        {"Rayons X", "Rayons X Autres", "Cacher", "Cacher Autre"},
    }};
}

void maltylanguage::start() {
    i = 0;
    infoleble = table();
}

void maltylanguage::SetLanguage(int id) {
    i = id;
    auto& game = need<kmain>(names::Game);
    game.Languageid = id;
    const auto& row = engine::need_at(infoleble, size_t(id));
    for (size_t k = 0; k < 4; ++k) {
        const std::string text = row[k] + " ";
        engine::Text& label = engine::need(engine::need_at(lebles, k));
        // The font list needs an entry for id 1 too: the labels then take hindikruti at size 20,
        // but the part name and description still use font[1].
        label.font = id == 1 ? hindikruti : engine::need_at(font, size_t(id));
        label.text = text;
        // The part name is Latin in every language, so it takes the language's font (the
        // Hindi font's character map would turn it into unrelated Devanagari glyphs).
        engine::need(objnametxt).font = engine::need_at(font, size_t(id));
        engine::need(objinfo).font = engine::need_at(font, size_t(id));
        label.font_size = id == 1 ? 20 : 15;
        game.setinfomultylanguage();
    }
}

// Reads the stored preference rather than i, and gives 0, the first table row, when there is no
// context or preference store.
int maltylanguage::getlanguage() const {
    engine::Context* ctx = scene().context();
    if (!ctx || !ctx->preferences) return 0;
    return ctx->preferences->get_int_or(prefs::language, 0);
}

}  // namespace atlas
