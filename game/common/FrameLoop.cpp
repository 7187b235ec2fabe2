#include "common/FrameLoop.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/Repeat.h"
#include "common/FrameLoopAction.h"

namespace {

// Writes the frame names of `pattern` for one number after another. A pattern whose only
// conversion is one "%d" (all of the game's) is spliced around the number; any other goes
// through snprintf as it is.
class FrameNames {
public:
    explicit FrameNames(const char* pattern) : _pattern(pattern) {
        const char* mark = std::strchr(pattern, '%');
        _spliced = mark != nullptr && mark[1] == 'd' && std::strchr(mark + 2, '%') == nullptr;
        if (_spliced) {
            _prefix = std::string_view(pattern, static_cast<size_t>(mark - pattern));
            _suffix = std::string_view(mark + 2);
        }
    }

    const std::string& operator()(int number) {
        if (!_spliced) {
            char name[96];
            std::snprintf(name, sizeof name, _pattern, number);
            _name.assign(name);
            return _name;
        }
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, number);
        _name.assign(_prefix);
        _name.append(digits, written.ptr);
        _name.append(_suffix);
        return _name;
    }

private:
    const char* _pattern;
    bool _spliced = false;
    std::string_view _prefix;
    std::string_view _suffix;
    std::string _name;
};

}  // namespace

engine::Animation* makeFrameAnimation(const char* pattern, int first, int last, float delay,
                                      bool restoreOriginalFrame) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    if (last >= first) frames.reserve(static_cast<size_t>(last - first) + 1);
    FrameNames names(pattern);
    for (int i = first; i <= last; ++i) frames.push_back(cache->getSpriteFrameByName(names(i)));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    return animation;
}

engine::Action* makeFrameLoop(const char* pattern, int first, int last, float delay, bool restoreOriginalFrame) {
    engine::Animation* animation = makeFrameAnimation(pattern, first, last, delay, restoreOriginalFrame);
    // The one-action frame loop shows the frames the two actions would, step for step,
    // for every loop it takes (frames, a length, no first frame to bring back).
    if (FrameLoopAction* loop = FrameLoopAction::create(animation)) return loop;
    return engine::RepeatForever::create(engine::Animate::create(animation));
}
