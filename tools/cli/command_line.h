#pragma once
// The arguments of one command as the bytes the shell passed. File names on
// Linux are bytes; one that is not valid UTF-8 must reach the system as it
// stands, so no argument is decoded to text on its way to a file call.
//
// Options are "--name", "--name VALUE" or "--name=VALUE", and "-x" or
// "-x VALUE" for those with a letter; "--" ends the options, and every
// other argument is positional.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct OptionRule {
    std::string_view name;  // without the leading "--"
    char letter = 0;        // 0: no one-letter form
    bool takesValue = false;
};

class CommandLine {
public:
    CommandLine(std::initializer_list<OptionRule> options) : rules(options) {}
    void Add(const OptionRule& option) { rules.push_back(option); }

    // False, with the problem in `problem`, on an unknown option or a
    // missing value.
    bool Parse(const std::vector<std::string>& arguments, std::string& problem);

    bool IsSet(std::string_view name) const { return values.contains(std::string(name)); }
    // The option's value (the last one given); empty when it is not set.
    std::string Value(std::string_view name) const;
    // Every value the option was given, in the order given.
    std::vector<std::string> Values(std::string_view name) const;
    const std::vector<std::string>& Positional() const { return positional; }

private:
    const OptionRule* Find(std::string_view name, char letter) const;

    std::vector<OptionRule> rules;
    std::map<std::string, std::vector<std::string>> values;
    std::vector<std::string> positional;
};

}  // namespace cli
