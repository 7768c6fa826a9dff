/*
 * Turns a parsed layout file into a tree of nodes, walking its XML from the root element down. A
 * load first collects the picture names and hands them to TextureCache to decode, then a Builder
 * creates a node per element, fills it from attributes and styles, and adds its children. An
 * included file takes the same path, with the including element passed along so that its
 * attributes and children are laid over the file's root. Parsed files and shared styles sit in one
 * process-wide cache that has no lock.
 */
#include "engine/LayoutLoader.h"

#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/detail/LayoutElements.h"
#include "engine/detail/Xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace engine {
namespace {

using detail::AttributeReader;
using detail::XmlFile;
using XmlPtr = std::shared_ptr<const XmlFile>;

constexpr const char* kLayoutRoot = "Layout";
constexpr const char* kStylesRoot = "Styles";

// The element is only a handle into the parsed document; the file pointer beside it keeps that
// document alive, even after clearCache drops the cache's own reference.
struct StyleRef {
    XmlPtr file;
    pugi::xml_node element;
};
using StyleMap = std::map<std::string, StyleRef, std::less<>>;

struct Cache {
    std::string sharedStylesPath = "Styles.xml";
    bool sharedStylesRead = false;
    StyleMap sharedStyles;
    std::map<std::string, XmlPtr, std::less<>> files;
};

Cache& cache() {
    static Cache value;
    return value;
}

// Keeps the parsed file under its path, so the picture walk and the build that follows parse it
// once. A load that throws stores nothing, so the next request tries again.
XmlPtr readFile(const std::string& path) {
    auto& files = cache().files;
    const auto found = files.find(path);
    if (found != files.end())
        return found->second;
    XmlPtr file = XmlFile::load(path);
    files.emplace(path, file);
    return file;
}

void collectStyles(const XmlPtr& file, pugi::xml_node parent, StyleMap& into) {
    for (const pugi::xml_node element : parent.children("Style")) {
        const std::string name = element.attribute("name").value();
        if (name.empty())
            file->fail(element, "<Style> needs a name");
        if (!into.emplace(name, StyleRef{file, element}).second)
            file->fail(element, fmt::format("the style \"{}\" is given twice", name));
    }
}

// Read when a name is first not found among a layout's own styles. A missing file is no error: the
// map stays empty, and the file is not looked for again until setSharedStyles or clearCache resets
// the flag.
const StyleMap& sharedStyles() {
    Cache& c = cache();
    if (!c.sharedStylesRead) {
        c.sharedStylesRead = true;
        if (Resources::exists(c.sharedStylesPath)) {
            const XmlPtr file = readFile(c.sharedStylesPath);
            if (std::string_view(file->root().name()) != kStylesRoot)
                file->fail(file->root(), fmt::format("<{}> found where <Styles> was expected", file->root().name()));
            for (const pugi::xml_node element : file->root().children())
                if (element.type() == pugi::node_element && std::string_view(element.name()) != "Style")
                    file->fail(element, fmt::format("<{}> found where <Style> was expected", element.name()));
            collectStyles(file, file->root(), c.sharedStyles);
        }
    }
    return c.sharedStyles;
}

bool namesAPicture(std::string_view value) {
    return value.ends_with(".png") || value.ends_with(".jpg") || value.ends_with(".jpeg");
}

// Every picture that a layout and the layouts it includes name, in the order written, so that they can be read
// ahead on other threads while the layout is built. A file that cannot be read is left to the build to report.
void collectPictures(const std::string& path, std::vector<std::string>& pictures, std::vector<std::string>& files) {
    // `files` holds the paths already walked across the whole recursion, so layouts that include
    // each other end here, and a layout included twice has its pictures listed once.
    if (std::find(files.begin(), files.end(), path) != files.end() || !Resources::exists(path))
        return;
    files.push_back(path);
    XmlPtr file;
    try {
        file = readFile(path);
    } catch (const ResourceError&) {
        return;
    }
    std::vector<pugi::xml_node> elements{file->root()};
    while (!elements.empty()) {
        const pugi::xml_node element = elements.back();
        elements.pop_back();
        // A value that ends like a picture is taken whatever its attribute is called, in the
        // layout's own Style elements too; the shared styles are not walked.
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string value = attribute.value();
            if (std::string_view(element.name()) == "Include" && std::string_view(attribute.name()) == "file")
                collectPictures(value, pictures, files);
            else if (namesAPicture(value))
                pictures.push_back(value);
        }
        // Pushed last to first, so that they are taken in the order written.
        for (pugi::xml_node child = element.last_child(); child; child = child.previous_sibling())
            if (child.type() == pugi::node_element)
                elements.push_back(child);
    }
}

// One layout file being built: its own styles before the shared ones.
struct Scope {
    XmlPtr file;
    StyleMap styles;

    const StyleRef* style(std::string_view name) const {
        auto found = styles.find(name);
        if (found != styles.end())
            return &found->second;
        const StyleMap& shared = sharedStyles();
        auto inShared = shared.find(name);
        return inShared == shared.end() ? nullptr : &inShared->second;
    }
};

class Builder {
public:
    NodePtr buildFile(const std::string& path) {
        // Goes first so that pictures are being decoded while the nodes are made; it also leaves
        // the parsed files in the cache for buildLayout.
        LayoutLoader::readAhead(path);
        const Size screen = Director::instance().getVisibleSize();
        return buildLayout(path, screen, nullptr, nullptr);
    }

private:
    // The root of a layout file; `include` is the element that pulled it in, whose attributes win.
    NodePtr buildLayout(const std::string& path, Size parentSize, const Scope* includer, pugi::xml_node* include) {
        // The stack is empty for the outermost file, so `includer` and `include`, null there, are
        // not touched. If A includes B and B includes A, the stack holds A and B when A comes up
        // again, and the fault is put on B's Include.
        if (std::find(stack.begin(), stack.end(), path) != stack.end())
            includer->file->fail(*include, fmt::format("\"{}\" includes itself", path));
        Scope scope{readFile(path), {}};
        const pugi::xml_node top = scope.file->root();
        if (std::string_view(top.name()) != kLayoutRoot)
            scope.file->fail(top, fmt::format("<{}> found where <Layout> was expected", top.name()));
        AttributeReader(*scope.file, top).rejectUnused();
        collectStyles(scope.file, top, scope.styles);
        pugi::xml_node root;
        for (const pugi::xml_node element : top.children()) {
            if (element.type() != pugi::node_element || std::string_view(element.name()) == "Style")
                continue;
            if (root)
                scope.file->fail(element, "a layout holds one root node; put the others inside it");
            root = element;
        }
        if (!root)
            scope.file->fail(top, "the layout holds no node");

        // On the stack only while its nodes are built, so a layout may be included twice side by
        // side but not inside itself. A throw skips the pop, but load's Builder goes away with it.
        stack.push_back(path);
        NodePtr node = buildElement(scope, root, parentSize, includer, include);
        stack.pop_back();
        return node;
    }

    // Puts the attributes of the named styles, and of the styles those name in turn, behind what
    // the reader already has. It must run before the node reads its attributes, or a style's value
    // would come too late.
    void addStyles(AttributeReader& reader, const Scope& scope, pugi::xml_node element, int depth = 0) {
        const pugi::xml_attribute names = element.attribute("style");
        if (!names)
            return;
        // Two styles that name each other would recurse without end. Depth 0 is the element
        // itself, so a straight chain also fails once the style at depth 17 names another.
        if (depth > 16)
            scope.file->fail(element, "styles that name each other in a circle");
        // The first style named wins over the later ones, as the element's own attributes win over all.
        auto words = detail::splitWords(names.value());
        // The two reversals cancel out in the order of use: "a b" is looked up as b, a and added
        // as a, b. Every name is resolved before the first style is added.
        std::reverse(words.begin(), words.end());
        std::vector<StyleRef> chosen;
        for (std::string_view name : words) {
            const StyleRef* style = scope.style(name);
            if (!style)
                scope.file->fail(element, fmt::format("there is no style \"{}\"", name));
            chosen.push_back(*style);
        }
        std::reverse(chosen.begin(), chosen.end());
        for (const StyleRef& style : chosen) {
            // `name` and `style` are left out because they describe the style, not the node that
            // uses it.
            reader.addFallbacks(*style.file, style.element, {"name", "style"});
            // A layout's own style may build on the layout's other styles; a shared one only on shared ones.
            if (style.file == scope.file)
                addStyles(reader, scope, style.element, depth + 1);
            else
                addStyles(reader, Scope{style.file, {}}, style.element, depth + 1);
        }
    }

    NodePtr buildElement(const Scope& scope, pugi::xml_node element, Size parentSize, const Scope* includer,
                         pugi::xml_node* include) {
        const std::string kind = element.name();
        if (kind == "Include") {
            // Its attributes would have nowhere to go but over the outer include's, so this is refused.
            if (include)
                scope.file->fail(element, "the root of an included layout cannot be an <Include>; put it in a <Node>");
            AttributeReader reader(*scope.file, element);
            const auto file = reader.text("file");
            if (!file)
                reader.fail("<Include> needs a file");
            if (!Resources::exists(*file))
                reader.failAttribute("file", "no such layout");
            try {
                return buildLayout(*file, parentSize, &scope, &element);
            } catch (const ResourceError& error) {
                // Said from the outermost layout in, so that the file the game asked for comes first.
                if (error.file() == scope.file->name())
                    throw;
                // Wrapped once per level: a fault in C, included by B, included by A, is restated
                // at B's Include and then at A's.
                scope.file->fail(element, error.what());
            }
        }
        const detail::ElementKind* builder = detail::findElementKind(kind);
        if (!builder)
            scope.file->fail(element, fmt::format("<{}> is not a layout element", kind));

        // The including element's attributes and styles come first, then the root's own.
        std::optional<AttributeReader> reader;
        if (include) {
            // The order of adding decides who wins: the include's attributes, its styles, the
            // root's attributes, then the root's styles. A value given on both Include and root is
            // the Include's.
            reader.emplace(*includer->file, *include);
            // These two are read only to mark them as used, so that rejectUnused does not refuse
            // them on the node.
            reader->text("file");
            reader->text("style");
            addStyles(*reader, *includer, *include);
            reader->addFallbacks(*scope.file, element, {"style"});
        } else {
            reader.emplace(*scope.file, element);
            reader->text("style");
        }
        addStyles(*reader, scope, element);

        NodePtr node;
        try {
            detail::ElementContext context{*reader, parentSize};
            node = builder->create(context);
            detail::applyNodeAttributes(context, *node, *builder);
            if (builder->finish)
                builder->finish(context, *node);
            reader->rejectUnused();
        } catch (const ResourceError& error) {
            // An error that names this file or the including one already points at its place. One
            // from elsewhere, such as a bad value in a shared style, is restated with this
            // element's position.
            if (error.file() == scope.file->name() || (includer && error.file() == includer->file->name()))
                throw;
            scope.file->fail(element, error.what());
        }

        // Measured once the node has its attributes and before it has children, whose percentages
        // are taken of this size.
        const Size inner = builder->childArea ? builder->childArea(*node) : node->getContentSize();
        // Children are built in the scope of the file they are written in: those inside the
        // Include find their styles in the including file, and are added after the root's own.
        const auto addChildren = [&](const Scope& from, pugi::xml_node parent) {
            for (const pugi::xml_node child : parent.children()) {
                if (child.type() != pugi::node_element)
                    continue;
                if (std::string_view(child.name()) == "Style")
                    from.file->fail(child, "<Style> belongs at the top of the layout, inside <Layout>");
                const NodePtr built = buildElement(from, child, inner, nullptr, nullptr);
                if (builder->adopt)
                    builder->adopt(*node, built);
                else
                    node->addChild(built, built->getLocalZOrder());
            }
        };
        addChildren(scope, element);
        if (include)
            addChildren(*includer, *include);
        return node;
    }

    std::vector<std::string> stack; // the files being built, outermost first
};

} // namespace

// Only the decoding is handed on; the layout files are walked and parsed here, before the call
// returns.
void LayoutLoader::readAhead(const std::string& path) {
    std::vector<std::string> pictures;
    std::vector<std::string> files;
    collectPictures(path, pictures, files);
    TextureCache::decodeAhead(pictures);
}

NodePtr LayoutLoader::load(const std::string& path) {
    return Builder().buildFile(path);
}

// Files already parsed stay in the cache; only the collected styles are dropped and gathered again
// at the next lookup.
void LayoutLoader::setSharedStyles(const std::string& path) {
    Cache& c = cache();
    c.sharedStylesPath = path;
    c.sharedStylesRead = false;
    c.sharedStyles.clear();
}

void LayoutLoader::clearCache() {
    Cache& c = cache();
    c.files.clear();
    c.sharedStylesRead = false;
    c.sharedStyles.clear();
}

} // namespace engine
