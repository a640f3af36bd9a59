// The label table on "Canvas": six languages of the four operation labels (X-ray, X-ray others,
// Hide, Hide others), each with its font and size. Part names and descriptions stay as they are.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

using LabelTable = std::array<std::array<std::string, 4>, 6>;

class maltylanguage : public engine::Component {
public:
    std::vector<std::string> font;                  // the font of each language, by language id
    std::string hindikruti;                         // the Hindi font, whose character map the Hindi row is written for
    std::vector<engine::Ref<engine::Text>> lebles;  // X-ray, X-ray others, Hide, Hide others
    engine::Ref<engine::Text> objnametxt;
    engine::Ref<engine::Text> objinfo;
    LabelTable infoleble;
    int i = 0;

    void start() override;
    void SetLanguage(int id);
    int getlanguage() const;

    // The table as the labels are written: row 1 in the Hindi font's own 8-bit encoding.
    static LabelTable table();
};

}  // namespace atlas
