/*
 * Builds each registry on first use, whichever static initialiser asks first.
 */
#include "host/Methods.h"

namespace host {

MethodRegistry& hostMethods() {
    static MethodRegistry registry;
    return registry;
}

MethodRegistry& nativeMethods() {
    static MethodRegistry registry;
    return registry;
}

} // namespace host
