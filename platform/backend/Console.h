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
    // Location, clock and seed are as in Options. The database is opened by the first well-formed command; only set
    // creates one that is not there.
    explicit Console(std::string location, std::function<double()> clock = {}, std::string seed = {});
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Compact JSON: an object for a node with children, null for one that does not exist.
    std::string get(std::string_view path);

    // Replaces the node. Null removes it, an array is an object keyed 0, 1, ..., and {".sv":"timestamp"} is the
    // store's time in milliseconds.
    void set(std::string_view path, std::string_view json);

    void remove(std::string_view path);

private:
    Store& opened(bool creating);
    void replace(std::string_view path, std::string_view json);

    std::string place;
    std::function<double()> time;
    std::string seedJson;
    std::unique_ptr<Store> store;
};

} // namespace backend
