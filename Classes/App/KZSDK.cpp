#include "App/KZSDK.h"

#include "host/Methods.h"

bool KZSDK::isZelvo() {
    const auto method = host::hostMethods().find<bool()>("isZelvo");
    return method && method();
}

void KZSDK::shareGame(const std::string& text) {
    if (const auto method = host::hostMethods().find<void(const std::string&)>("shareGame"))
        method(text);
}
