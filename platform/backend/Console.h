// The operator's own connection to a database: synchronous, in path texts and JSON, and independent of any game's link.
// Every failure is a std::runtime_error of one clear line, and a refused command changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

class Store;

class Console {
public:
    // Location and clock are as in Options. The database is opened by the first well-formed command.
    explicit Console(std::string location, std::function<double()> clock = {});
    ~Console();

    // Compact JSON: an object for a node with children, null for one that does not exist.
    std::string get(std::string_view path);

    // Replaces the node. Null removes it, an array is an object keyed 0, 1, ..., and {".sv":"timestamp"} is the
    // store's time in milliseconds.
    void set(std::string_view path, std::string_view json);

    void remove(std::string_view path);

private:
    std::string location;
    std::function<double()> clock;
    std::unique_ptr<Store> store;
};

} // namespace backend
