// An off-screen picture the game draws nodes into and may save. Nothing is rasterised: begin()
// to end() records the nodes visited; the picture is a flat fill of the last clear colour
// (transparent black until cleared), saved as a real PNG or JPEG of the texture's pixel size.
// The node shows its picture through a sprite child (getSprite()).
#pragma once

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"

namespace engine {

enum class ImageFormat { JPG = 0, PNG = 1 };

class RenderTexture : public Node {
public:
    // Runs after a successful save, with the saved file's full path, among the director's
    // main-thread functions (step 3d of the frame in progress, or of the next frame when saved
    // between frames or from that step).
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Null for a size below 1 or above image_writer::kMaxSide pixels.
    static RenderTexture* create(int width, int height);

    void begin();
    // begin() after setting the clear colour.
    void beginWithClear(float r, float g, float b, float a);
    // Sets the fill (0..1 components); the picture is that colour from now on.
    void clear(float r, float g, float b, float a);
    // Draws the node and its visible subtree (between begin and end; outside, reported and
    // ignored).
    void visit(Node* node);
    void end();
    bool isRecording() const { return _recording; }
    // Nodes drawn between the last begin and end (and since).
    int getVisitedNodeCount() const { return _visitedNodes; }
    int getDrawCount() const { return _draws; }

    // Saves under the writable path: `fileName` is a relative name there (no "..", not
    // absolute). The format follows the name's extension (".png", else JPEG) in the first form.
    // False, with no callback, when the name is refused or the file cannot be written.
    bool saveToFile(const std::string& fileName, bool isRGBA = true, SaveCallback callback = nullptr);
    bool saveToFile(const std::string& fileName, ImageFormat format, bool isRGBA = true,
                    SaveCallback callback = nullptr);

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const { return _texture.get(); }
    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    const Color4B& getClearColor() const { return _clearColor; }

protected:
    RenderTexture() = default;
    using Node::init;
    bool init(int width, int height);

private:
    int _width = 0;
    int _height = 0;
    RefPtr<Texture2D> _texture;
    Sprite* _sprite = nullptr;  // a child
    Color4B _clearColor{0, 0, 0, 0};
    bool _recording = false;
    int _visitedNodes = 0;
    int _draws = 0;
};

}  // namespace engine
