/*
 * Sorts the arguments of one command into option values and positional arguments. Parse walks them
 * once, looks up each option with Find and fills `values` and `positional`, which the other
 * methods only read, so Parse has to come first. It adds to both without clearing them, so one
 * object serves one argument list.
 */
#include "tools/cli/command_line.h"

namespace cli {

// A letter other than 0 makes the search ignore `name`. The pointer leads into `rules` and does
// not outlast a change by Add.
const OptionRule* CommandLine::Find(std::string_view name, char letter) const {
    for (const OptionRule& rule : rules) {
        if (letter != 0 ? rule.letter == letter : rule.name == name) return &rule;
    }
    return nullptr;
}

bool CommandLine::Parse(const std::vector<std::string>& arguments, std::string& problem) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            positional.insert(positional.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              arguments.end());
            return true;
        }
        // A lone "-" and an empty argument are positional.
        if (argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument);
            continue;
        }
        const bool longForm = argument[1] == '-';
        std::string_view name = std::string_view(argument).substr(longForm ? 2 : 1);
        std::string_view attached;
        bool hasAttached = false;
        // Only the first "=" splits: "--name=a=b" gives the value "a=b".
        if (const std::size_t equals = name.find('='); longForm && equals != std::string_view::npos) {
            attached = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasAttached = true;
        }
        const OptionRule* rule = longForm ? Find(name, 0) : (name.size() == 1 ? Find({}, name[0]) : nullptr);
        if (!rule) {
            problem = "unknown option '" + argument + "'";
            return false;
        }
        // The entry is made even for an option without a value, since IsSet looks only for the
        // key.
        std::vector<std::string>& given = values[std::string(rule->name)];
        if (!rule->takesValue) {
            if (hasAttached) {
                problem = "--" + std::string(rule->name) + " takes no value";
                return false;
            }
            continue;
        }
        if (hasAttached) {
            given.emplace_back(attached);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, even "--".
            given.push_back(arguments[++i]);
        } else {
            problem = "missing value after '" + argument + "'";
            return false;
        }
    }
    return true;
}

std::string CommandLine::Value(std::string_view name) const {
    const auto found = values.find(std::string(name));
    return found == values.end() || found->second.empty() ? std::string() : found->second.back();
}

std::vector<std::string> CommandLine::Values(std::string_view name) const {
    const auto found = values.find(std::string(name));
    return found == values.end() ? std::vector<std::string>() : found->second;
}

}  // namespace cli
