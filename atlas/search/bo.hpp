// The suggestion list on "Search": the names of the part list on offer, and the check that runs
// on every change of the input text and writes the names that begin with it into the buttons.
#pragma once

#include <string>
#include <vector>

#include "atlas/selection/kmain.hpp"
#include "engine/component.hpp"
#include "engine/ui/widgets.hpp"

namespace atlas {

class bo : public engine::Component {
public:
    std::vector<std::string> planets;
    engine::Ref<engine::InputField> mainInputField;
    Parts brain;
    Parts items;  // the suggestion buttons, in list order

    void start() override;
    // Offers the names of the part list of the view anchor `ga`.
    void change(engine::GameObject& ga);
    // The check: the names that begin with the typed text go into the buttons from the first on.
    void check();

    static std::string FirstLetterToUpper(const std::string& str);
    std::vector<std::string> GetPossibleMatches(const std::string& typedCharacters) const;

    // A view anchor by its path, for controls and scripts.
    void change_to(std::string anchor_path);

private:
    void listen_to_input();
    void label(size_t k, const std::string& name);
    bool listening_ = false;
};

}  // namespace atlas
