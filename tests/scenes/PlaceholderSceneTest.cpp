// The showcase scene end to end: a headless run of the program's own start-up path compared
// pixel for pixel with a golden picture, and the button driven through scripted input.
//
// The golden picture is tests/data/placeholder_golden.png. When the scene, the engine's drawing
// or the content it shows (tiles, crate, font, forest palette, snow) changes on purpose, make a
// new one with
//
//     QM_UPDATE_GOLDEN=1 ./quellmoor_tests --gtest_filter='PlaceholderScene*'
//
// which writes the picture of this run over the golden one (the test then reports itself as
// skipped), and look at the new picture before committing it. On a mismatch the test keeps its
// temporary folder and writes the actual picture and a difference picture there; the failure
// message names them and the golden.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/ContentLoader.hpp"
#include "app/GameLauncher.hpp"
#include "engine/app/Application.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/platform/headless/InputScript.hpp"
#include "engine/render/PaletteLibrary.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"
#include "scenes/PlaceholderScene.hpp"

using namespace qm;

namespace {

const std::string kGoldenPath = std::string(QM_TEST_DATA) + "/placeholder_golden.png";
constexpr const char* kFrames = "60";
constexpr const char* kSeed = "20240601";

// A fresh folder under the system's temporary directory, removed when the test passed and kept
// when it failed, so that the pictures of a failed comparison are still there to look at.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quellmoor-showcase-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~RunFolder() {
        if (m_Path.empty() || ::testing::Test::HasFailure()) return;
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool Ok() const { return !m_Path.empty(); }
    std::string File(const std::string& t_Name) const { return (m_Path / t_Name).string(); }
    std::string Path() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};

// The program's headless start-up, in process: parses the arguments, loads the content from the
// source tree, seeds the random streams and writes the last frame.
int RunHeadless(const RunFolder& t_Folder, const std::string& t_Shot, std::string& t_Errors) {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterPlaceholderScene;
    const std::string dataDir = t_Folder.Path();
    const std::vector<std::string_view> args{"--headless",   "--quiet", "--scene",    kPlaceholderSceneName,
                                             "--frames",     kFrames,   "--seed",     kSeed,
                                             "--screenshot", t_Shot,    "--data-dir", dataDir};
    std::ostringstream out, err;
    const int status = RunGame(args, hooks, out, err);
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
    t_Errors = err.str();
    return status;
}

struct Comparison {
    long differing = 0;
    int firstX = -1, firstY = -1;
};

Comparison Compare(const eng::Image& t_Expected, const eng::Image& t_Actual) {
    Comparison c;
    for (int y = 0; y < t_Actual.height; ++y)
        for (int x = 0; x < t_Actual.width; ++x) {
            if (t_Expected.At(x, y) == t_Actual.At(x, y)) continue;
            if (c.differing++ == 0) c.firstX = x, c.firstY = y;
        }
    return c;
}

// The golden picture dimmed, with every pixel that differs in full red: where to look.
eng::Image DifferencePicture(const eng::Image& t_Expected, const eng::Image& t_Actual) {
    eng::Image diff(t_Actual.width, t_Actual.height);
    for (int y = 0; y < t_Actual.height; ++y)
        for (int x = 0; x < t_Actual.width; ++x) {
            const eng::Color e = t_Expected.At(x, y);
            diff.Set(x, y,
                     e == t_Actual.At(x, y)
                         ? eng::Color{static_cast<std::uint8_t>(e.r / 3), static_cast<std::uint8_t>(e.g / 3),
                                      static_cast<std::uint8_t>(e.b / 3), 255}
                         : eng::Color{255, 0, 0, 255});
        }
    return diff;
}

std::string Describe(eng::Color t_Color) {
    std::string out = "(";
    for (const int channel : {t_Color.r, t_Color.g, t_Color.b, t_Color.a})
        out.append(out.size() > 1 ? ", " : "").append(std::to_string(channel));
    return out.append(")");
}

}  // namespace

TEST(PlaceholderScene, HeadlessPictureMatchesTheGoldenAndRepeatsExactly) {
    RunFolder folder;
    ASSERT_TRUE(folder.Ok());
    const std::string shot = folder.File("placeholder.png");
    std::string errors;
    ASSERT_EQ(RunHeadless(folder, shot, errors), 0) << errors;
    const eng::Image actual = eng::ReadPng(shot);
    ASSERT_EQ(actual.width, eng::Renderer::kDefaultWidth);
    ASSERT_EQ(actual.height, eng::Renderer::kDefaultHeight);

    // The same seed and the same frames must give the same picture, golden or not.
    const std::string again = folder.File("placeholder-again.png");
    ASSERT_EQ(RunHeadless(folder, again, errors), 0) << errors;
    const Comparison repeat = Compare(actual, eng::ReadPng(again));
    EXPECT_EQ(repeat.differing, 0) << "two runs with seed " << kSeed << " differ first at (" << repeat.firstX << ", "
                                   << repeat.firstY << "): " << shot << " and " << again;

    // Only the forest palette's two tones may appear: the picture went through the palette, and
    // nothing drew a luminance the palette does not know.
    eng::PaletteLibrary palettes;
    ASSERT_EQ(palettes.LoadFolder(std::string(QM_SOURCE_ASSETS) + "/palettes"), 0);
    const eng::Palette& forest = *palettes.Get("forest");
    const eng::Color dark = forest.GetPixel(0), light = forest.GetPixel(255);
    long darkCount = 0, lightCount = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const eng::Color c = actual.At(x, y);
            darkCount += c == dark;
            lightCount += c == light;
        }
    EXPECT_EQ(darkCount + lightCount, static_cast<long>(actual.width) * actual.height) << "colours outside the palette";
    EXPECT_GT(lightCount, actual.width * actual.height / 20) << "hardly anything light was drawn";

    const char* update = std::getenv("QM_UPDATE_GOLDEN");
    if (update && std::string_view(update) == "1") {
        ASSERT_TRUE(eng::WritePng(actual, kGoldenPath)) << "cannot write " << kGoldenPath;
        GTEST_SKIP() << "wrote a new golden picture to " << kGoldenPath << "; look at it before committing it";
    }

    const eng::Image golden = eng::ReadPng(kGoldenPath);
    ASSERT_GT(golden.width, 0) << "no golden picture at " << kGoldenPath << "; make one with QM_UPDATE_GOLDEN=1";
    ASSERT_EQ(golden.width, actual.width) << "golden " << kGoldenPath << " has another size than " << shot;
    ASSERT_EQ(golden.height, actual.height) << "golden " << kGoldenPath << " has another size than " << shot;
    const Comparison c = Compare(golden, actual);
    if (c.differing == 0) return;
    const std::string actualCopy = folder.File("placeholder_actual.png");
    const std::string diffPath = folder.File("placeholder_diff.png");
    eng::WritePng(actual, actualCopy);
    eng::WritePng(DifferencePicture(golden, actual), diffPath);
    ADD_FAILURE() << c.differing << " pixels differ from the golden picture, the first at (" << c.firstX << ", "
                  << c.firstY << "): expected " << Describe(golden.At(c.firstX, c.firstY)) << ", got "
                  << Describe(actual.At(c.firstX, c.firstY)) << "\n  golden: " << kGoldenPath
                  << "\n  actual: " << actualCopy << "\n  differences (red): " << diffPath;
}

namespace {

// The showcase on a headless platform, built as the program builds it, with the platform kept
// at hand so that a test can give it an input script once the layout is known.
class PlaceholderSceneInput : public ::testing::Test {
protected:
    void SetUp() override {
        auto platform = std::make_unique<eng::HeadlessPlatform>();
        m_Platform = platform.get();
        app.AttachPlatform(std::move(platform));
        eng::Random::Seed(7);
        RegisterPlaceholderScene(GetWorld());
        ASSERT_EQ(LoadContent(GetWorld()), 0);
        {
            // Every sprite, palette, font and preset the scene names exists: a misspelt name
            // would show a placeholder and say so here.
            eng::LogCapture cap;
            ASSERT_TRUE(GetWorld().LoadSceneNow(kPlaceholderSceneName));
            app.Step();
            for (const eng::LogLine& line : cap.Lines()) EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
        }

        eng::GameObject* button = GetWorld().Find(kShowcaseButtonName);
        eng::GameObject* counter = GetWorld().Find(kShowcaseCounterName);
        eng::GameObject* director = GetWorld().Find(kShowcaseDirectorName);
        ASSERT_TRUE(button && counter && director);
        m_Button = button->GetComponent<eng::RectTransform>()->GetPixelRect();
        m_Skin = button->GetComponent<ShowcaseButtonSkin>();
        m_Face = button->FindChild("Face")->GetComponent<eng::RectTransform>();
        m_Counter = counter->GetComponent<eng::UIText>();
        m_Director = director->GetComponent<ShowcaseDirector>();
        ASSERT_TRUE(m_Skin && m_Face && m_Counter && m_Director);
    }

    eng::World& GetWorld() { return app.GetWorld(); }

    // Lines of an input script, each "<frames from now> <event>".
    void Script(const std::vector<std::pair<int, std::string>>& t_Lines) {
        std::string text;
        for (const auto& [after, event] : t_Lines)
            text += std::to_string(m_Platform->GetFrame() + after) + " " + event + "\n";
        const eng::InputScript script = eng::InputScript::Parse(text, "showcase test");
        ASSERT_TRUE(script.Errors().empty()) << script.Errors().front();
        m_Platform->SetScript(script);
    }
    void Steps(int t_Count) {
        for (int i = 0; i < t_Count; ++i) app.Step();
    }

    std::string At(int t_X, int t_Y) const { return std::to_string(t_X) + " " + std::to_string(t_Y); }
    std::string Centre() const { return At(m_Button.x + m_Button.width / 2, m_Button.y + m_Button.height / 2); }
    // A pixel of the face's fill, clear of the border and the label: dark on a raised button,
    // light on a lit one.
    std::uint8_t FillPixel() {
        return GetWorld().GetService<eng::Renderer>().GetFramebuffer().Get(m_Button.x + 4, m_Button.y + 4);
    }

    eng::Application app;
    eng::HeadlessPlatform* m_Platform = nullptr;
    eng::PixelRect m_Button;
    ShowcaseButtonSkin* m_Skin = nullptr;
    eng::RectTransform* m_Face = nullptr;
    eng::UIText* m_Counter = nullptr;
    ShowcaseDirector* m_Director = nullptr;
};

}  // namespace

TEST_F(PlaceholderSceneInput, PointerOverTheButtonLightsItPressSinksItAndAClickCounts) {
    ASSERT_EQ(m_Counter->Text(), "Not clicked yet");
    EXPECT_EQ(m_Skin->Look(), ShowcaseButtonLook::Raised);
    EXPECT_EQ(FillPixel(), 0);

    Script({{1, "pointer move " + Centre()},
            {3, "pointer down " + Centre()},
            {5, "pointer up " + Centre()},
            {7, "pointer move " + At(m_Button.x - 40, m_Button.y + 80)}});
    Steps(1);
    EXPECT_EQ(m_Skin->Look(), ShowcaseButtonLook::Lit);
    EXPECT_EQ(FillPixel(), 255) << "the hovered button shows its face lit";

    Steps(2);
    EXPECT_EQ(m_Skin->Look(), ShowcaseButtonLook::Pushed);
    EXPECT_EQ(m_Face->GetPixelRect().y, m_Button.y + static_cast<int>(ShowcaseButtonSkin::kDepth)) << "the face sinks";
    EXPECT_EQ(m_Counter->Text(), "Not clicked yet") << "a press alone is not a click";

    Steps(2);
    EXPECT_EQ(m_Counter->Text(), "Clicked 1 time");
    EXPECT_EQ(m_Director->Clicks(), 1);
    EXPECT_EQ(m_Skin->Look(), ShowcaseButtonLook::Lit) << "still under the pointer after the release";
    EXPECT_EQ(m_Face->GetPixelRect().y, m_Button.y);

    Steps(2);
    EXPECT_EQ(m_Skin->Look(), ShowcaseButtonLook::Raised);
    EXPECT_EQ(FillPixel(), 0);

    // A press and release away from the button counts nothing.
    Script({{1, "pointer down " + At(m_Button.x - 40, m_Button.y + 80)}, {2, "pointer up"}});
    Steps(3);
    EXPECT_EQ(m_Director->Clicks(), 1);
}

TEST_F(PlaceholderSceneInput, KeyboardFocusAndReturnPressTheButtonToo) {
    Script({{1, "key down Down"}, {2, "key up Down"}, {3, "key down Return"}, {4, "key up Return"}});
    Steps(2);
    EXPECT_EQ(m_Skin->Look(), ShowcaseButtonLook::Lit) << "a direction key gives the button focus";
    Steps(2);
    EXPECT_EQ(m_Counter->Text(), "Clicked 1 time");
}

TEST_F(PlaceholderSceneInput, ClickMakesTheCrateHopAndLandBackOnItsRow) {
    eng::GameObject& crate = *GetWorld().Find(kShowcaseCrateBodyName);
    const float row = crate.GetTransform().Position().y;
    m_Director->OnButtonClicked();
    Steps(6);  // a tenth of a second: near the top of the hop
    EXPECT_GT(crate.GetTransform().Position().y, row + 0.2f);
    Steps(30);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, row) << "the hop ends where it began while the slide goes on";
    EXPECT_EQ(m_Counter->Text(), "Clicked 1 time");
}
