// What the form walk of langFile needs of a form and the components it owns. A toolkit layer
// (langupdate/multilang/qt) wraps its widgets in this interface; tests use plain objects.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A component that cannot answer; ends the walk, which then reports false.
class MLComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MLComponent {
public:
    virtual ~MLComponent() = default;

    // Class name of the original component library that this component stands for ("TTntButton",
    // "TListBox", "TMainMenu"...), or the form's class name; empty when it stands for none.
    virtual std::string className() const = 0;
    virtual std::string name() const = 0;
    // The components this one owns, in order.
    virtual std::vector<std::unique_ptr<MLComponent>> components() = 0;

    // A string property ("Caption", "Text", "Hint"); false when the component has none of that name.
    virtual bool getText(const std::string& property, std::u16string& value) = 0;
    virtual bool setText(const std::string& property, const std::u16string& value) = 0;

    // The item collection ("Items", "Lines", "Tabs", "Columns"); false when there is none.
    virtual bool getItems(const std::string& /*collection*/, std::vector<std::u16string>& /*items*/) {
        return false;
    }
    virtual void setItem(const std::string& /*collection*/, std::size_t /*index*/,
                         const std::u16string& /*text*/) {}

    // For a menu: the items of its root; for a menu item: its sub-items.
    virtual std::vector<std::unique_ptr<MLComponent>> menuItems() { return {}; }
};
