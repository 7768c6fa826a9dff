// Builds node trees from the game's layout files: readable XML, one node a line, under the names the game asks
// for ("1.Layer/Develop/Develop.csb"). Layouts may pull in other layouts and share named styles; docs/layouts.md
// describes the format. A layout either builds whole or fails with a ResourceError naming the file and line of the
// fault: a malformed file, an unknown element or attribute, a bad value, a missing include, picture or font.
// Files are read once and kept; for the main thread only.
#pragma once

#include "engine/Node.h"

#include <memory>
#include <string>

namespace engine {

class LayoutLoader {
public:
    // A new tree each call. Percentages in the layout's root are of the Director's visible size.
    static NodePtr load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(load(path));
    }

    // Reads the layout's files and starts reading its pictures on worker threads, for a screen that is built only
    // when first shown: its first load then finds them read. Files that cannot be read are left to load to report.
    static void readAhead(const std::string& path);

    // The shared styles, read once from this resource if it exists (the default is "Styles.xml").
    static void setSharedStyles(const std::string& path);
    // Forgets the files read so far, so that the next load reads them again.
    static void clearCache();
};

} // namespace engine
