#pragma once
// The graphics controller's door (GraphicsController): the frame rate the game runs at. The
// options menu's frame-rate buttons set it and read it back to show the chosen one; the title
// applies the stored one again each time it opens. The null object keeps the default rate and
// changes nothing (a scene or test without a controller).

namespace qm {

class IGraphicsController {
public:
    static constexpr int kMinimumFrameRate = 30;
    static constexpr int kMaximumFrameRate = 120;
    static constexpr int kDefaultFrameRate = 60;  // until the controller reads the display's rate

    virtual ~IGraphicsController() = default;
    static IGraphicsController& Null();

    // Clamps to 30 ... 120, makes it the target frame rate and remembers it in the settings.
    virtual void SetFrameRate(int t_FrameRate) = 0;
    virtual int GetFrameRate() const = 0;
    // Reads "Frame_Rate" and applies it as SetFrameRate does (clamped and written back).
    virtual void LoadState() = 0;

    static int ClampFrameRate(int t_FrameRate) {
        if (t_FrameRate > kMaximumFrameRate) return kMaximumFrameRate;
        if (t_FrameRate < kMinimumFrameRate) return kMinimumFrameRate;
        return t_FrameRate;
    }
};

class NullGraphicsController : public IGraphicsController {
public:
    void SetFrameRate(int) override {}
    int GetFrameRate() const override { return kDefaultFrameRate; }
    void LoadState() override {}
};

inline IGraphicsController& IGraphicsController::Null() {
    static NullGraphicsController s_Null;
    return s_Null;
}

}  // namespace qm
