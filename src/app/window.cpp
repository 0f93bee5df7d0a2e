/*
 * Opens an SDL window with an OpenGL context and runs the engine in it until the game quits or a
 * frame limit is reached. A pass of the loop handles the events, advances the engine or the replay
 * shown in its place, draws the picture, tops up the sound queue and swaps the buffers. Drawing
 * starts from a hook inside the engine's frame, or from the loop when the hook did not draw. The
 * canvases a frame drew are the ones the next events are tested against. While a replay is watched
 * `engine_` points at the replay's engine, and the game's own waits in `game_`.
 */
#include "app/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/camera_pad.hpp"
#include "app/driving_widgets.hpp"
#include "app/frame_scan.hpp"
#include "app/mixer.hpp"
#include "app/renderer.hpp"
#include "app/replay_view.hpp"
#include "app/ui_draw.hpp"
#include "app/ui_layout.hpp"
#include "app/window_bench.hpp"
#include "app/window_input.hpp"
#include "app/window_screenshot.hpp"
#include "platform/driving_controls.hpp"
#include "platform/vehicle.hpp"
#include "platform/vehicle_sounds.hpp"
#include "replay/recorder.hpp"

namespace hw {

namespace {

constexpr double maxFrameDelta = 0.1;  // seconds: a stall must not become a long physics catch-up
constexpr int audioRate = 44100;
constexpr double audioLead = 0.08;  // seconds of sound kept queued ahead

// Tried in order; when neither exists `font_` stays null and the widgets are drawn with ImGui's
// default font.
const char* fontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

// Declared ahead because the hook and the window refer to each other; the hook's methods are
// defined after Window's body.
class Window;

// Draws when the engine's frame reaches its render point.
// The engine keeps its systems to the end; the window lets go of the hook when it closes.
class RenderHook : public EngineSystem {
public:
    explicit RenderHook(Window* w, bool everyFrame = true) : window(w), everyFrame(everyFrame) {}
    void render() override;
    void sceneEnding(Scene&) override;
    // Null once the window has let go of the hook; both callbacks check it.
    Window* window;
    // A replay plays several frames a picture at its higher speeds: the window draws once after.
    bool everyFrame;
};

// Keeps plain pointers to the engines and a reference to the options, so the caller must keep
// those alive as long as the window. What SDL, ImGui and OpenGL gave out is returned by close().
class Window {
public:
    Window(Engine& engine, const RunOptions& o) : engine_(&engine), game_(&engine), options_(o) {}
    // Watches a replay in place of the game until it is closed.
    void watch(std::unique_ptr<ReplayViewer> viewer);
    // Shows only the replay: closing it closes the window.
    void watchOnly(std::unique_ptr<ReplayViewer> viewer) {
        watch(std::move(viewer));
        // With no game to go back to, stepViewer ends the loop when the viewer is closed.
        game_ = nullptr;
    }
    ~Window() { close(); }

    // A false return may leave some parts open. The destructor's close() takes down what the
    // handles and flags say was started, so no failure path here has to clean up.
    bool open(std::string& error) {
#ifndef __EMSCRIPTEN__  // the browser's page is the display
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !asked) {
            error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        if (!asked) {
            // Only the displays that are there; SDL would otherwise end on its off-screen driver.
            std::string drivers = std::getenv("DISPLAY") ? "x11" : "";
            // With both displays set the hint reads "x11,wayland", which SDL tries in that order.
            if (std::getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        }
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display available (") + SDL_GetError() + ")";
            return false;
        }
        // Set before the checks that follow, so that SDL is shut down when one of them fails.
        sdlUp_ = true;
        // SDL falls back to drawing off screen when it finds no display; nobody would see that.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // An off-screen driver passes when SDL_VIDEODRIVER asked for it by name, as a run without
        // a screen may do.
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            error = "no display available (the display could not be opened)";
            return false;
        }
        // The result is not looked at: a game without controller support is still playable.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#else
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("SDL did not start (") + SDL_GetError() + ")";
            return false;
        }
        sdlUp_ = true;
        // WebGL 2, which is OpenGL ES 3.0.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#endif
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // ALLOW_HIGHDPI means the drawable can have more pixels than the window has points. Events
        // and layout use points, the renderer uses pixels, and drawFrame converts between them.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Haulworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.windowWidth,
                                   options_.windowHeight, flags);
        if (!window_) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            error = std::string("OpenGL 3.3 core is not available (") + SDL_GetError() + ")";
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        // The swap interval belongs to the current GL context, so this has to follow
        // SDL_GL_MakeCurrent.
        applySwapInterval();
        renderer_ = std::make_unique<Renderer>();
        // The bench can ask for each pass to hold its own GL work (HAULWORKS_FINISH_PASSES=1).
        if (const char* f = std::getenv("HAULWORKS_FINISH_PASSES"); f && options_.benchFrames)
            renderer_->finishPasses = std::string_view(f) == "1";
        if (!renderer_->init(error)) {
            error = "the shaders did not build: " + error;
            return false;
        }
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imguiUp_ = true;
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from writing its settings file into the working directory.
        io.IniFilename = nullptr;
        for (const char* f : fontFiles)
            if (std::filesystem::exists(f) && (font_ = io.Fonts->AddFontFromFileTTF(f, 64.f))) break;
        ImGui_ImplSDL2_InitForOpenGL(window_, context_);
#ifdef __EMSCRIPTEN__
        ImGui_ImplOpenGL3_Init("#version 300 es");
#else
        ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
        // Its failure is no failure of open(): without a mixer the game runs silent.
        openAudio();
        return true;
    }

    int run() {
        // When a replay is already being watched, the window draws once after the viewer has
        // advanced, so this hook must not draw for each engine frame.
        auto hook = std::make_unique<RenderHook>(this, viewer_ == nullptr);
        hook_ = hook.get();
        engine_->addSystem(std::move(hook));
        using clock = std::chrono::steady_clock;
        // Screenshots and benches advance by the same step each frame, so what they show does not
        // depend on the speed of the machine.
        const bool fixed = options_.screenshot || options_.benchFrames;
        // A bench's frame count goes before the plain frame limit; -1 runs until something quits.
        long limit = options_.benchFrames ? *options_.benchFrames : (options_.frames ? *options_.frames : -1);
        // On the heap: in the browser the frames run after run() has returned.
        struct Loop {
            clock::time_point last = clock::now();
            std::vector<BenchFrame> benchFrames;
            long n = 0;
            int code = -1;  // the exit code once the loop ends early; -1 for an ordinary end
        };
        auto loop = std::make_shared<Loop>();
        // These references bind to the object on the heap, not to locals of run(), so the frame
        // function can still use them once run() has returned.
        auto& last = loop->last;
        auto& benchFrames = loop->benchFrames;
        auto& n = loop->n;
        auto& code = loop->code;
        // One frame; false when the loop ends.
        auto step = [&, fixed, limit]() -> bool {
            auto start = clock::now();
            // Before the events are read, so a click asked for at frame n is handled in frame n.
            pushClicks(n);
            pollEvents();
            auto polled = clock::now();
            if (engine_->device().quitRequested) return false;
            if (!stepViewer()) return false;
            // Measured from the start of one frame to the start of the next. A stall of 0.25
            // seconds advances the game by 0.1.
            double dt =
                fixed ? options_.dt : std::min(maxFrameDelta, std::chrono::duration<double>(start - last).count());
            last = start;
            // The last frame before the limit: with a limit of 60 that is n = 59. Without a limit
            // no frame is captured.
            capture_ = options_.screenshot && limit >= 0 && n == limit - 1;
            rendered_ = false;
            // A bench draws the three quality levels in turn, so each is timed on the same scene.
            if (options_.benchFrames)
                benchQuality_ = options_.benchQuality >= 0 ? options_.benchQuality : int(n % RenderQuality::levels);
            // Kept to tell afterwards whether the scene object was replaced during this frame,
            // which the bench notes beside the timings.
            const Scene* before = &engine_->scene();
            // While a replay shows, the game's own engine gets no frames and so stands still.
            if (viewer_)
                viewer_->advance(dt);
            else
                engine_->frame(dt);
            const bool sceneChanged = &engine_->scene() != before;
            // Reached when the hook left drawing to the loop, as it does for a replay, or when the
            // engine did not come to its render point.
            if (!rendered_) drawFrame();  // the engine draws only through its systems
            if (capture_) {
                // Done before the swap, because the back buffer's contents are undefined after it.
                if (!writeScreenshot(*options_.screenshot, drawW_, drawH_, texts_, covered_, renderer_->lastFrame())) {
                    std::fprintf(stderr, "haulworks: cannot write %s\n", options_.screenshot->string().c_str());
                    code = 1;
                    return false;
                }
                shotWritten_ = true;
                std::printf("haulworks: wrote %s (%dx%d)\n", options_.screenshot->string().c_str(), drawW_, drawH_);
            }
            // The GL works on the picture while the sound is mixed.
            glFlush();
            auto mixing = clock::now();
            pumpAudio();
            auto presented = clock::now();
            // Waits for the graphics work to finish, so a bench can tell that wait from the time
            // the swap itself takes.
            if (options_.benchFrames) glFinish();
            auto finished = clock::now();
            SDL_GL_SwapWindow(window_);
            auto swapped = clock::now();
            auto ms = [](clock::time_point a, clock::time_point b) {
                return std::chrono::duration<double, std::milli>(b - a).count();
            };
            double presentMs = ms(presented, swapped);
            // Looked at after the swap, so the picture of the failing frame is still shown before
            // the loop ends with exit code 1.
            if (!engine_->fatalError().empty()) {
                std::fprintf(stderr, "haulworks: %s\n", engine_->fatalError().c_str());
                engine_->shutdown();
                code = 1;
                return false;
            }
            // Asked a second time because the game may have quit during its own frame, not just
            // through an event.
            if (engine_->device().quitRequested) return false;
            if (options_.benchFrames) {
                const Renderer::Stats& f = renderer_->lastFrame();
                // Filled by position, so the order has to follow the fields of BenchFrame. The
                // first value runs from the start of the frame to past the swap.
                benchFrames.push_back({std::chrono::duration<double, std::milli>(clock::now() - start).count(),
                                       sceneMs_,
                                       uiMs_,
                                       presentMs,
                                       f.drawCalls + uiDrawCalls_,
                                       f.shapes,
                                       f.triangles,
                                       f.quality,
                                       f.samples,
                                       f.programsBuilt,
                                       f.firstDraws,
                                       f.warmDraws,
                                       f.targetsMade + f.texturesMade + f.meshesMade,
                                       sceneChanged,
                                       engine_->scene().name(),
                                       engine_->lastFrameTiming(),
                                       f.ms,
                                       f.mapMs,
                                       ms(start, polled),
                                       scanMs_,
                                       ms(mixing, presented),
                                       ms(presented, finished),
                                       ms(finished, swapped)});
                benchFrames.back().smoothing = f.smoothing;
            } else {
                // A bench is not paced, as the sleep would hide how fast frames can follow each
                // other.
                pace(start);
            }
            ++n;
            return true;
        };
        auto more = [&, limit] { return limit < 0 || n < limit; };
#ifdef __EMSCRIPTEN__
        // The browser calls each frame from its own; the loop never blocks the page.
        static std::function<void()> browserFrame;
        // Static because the browser's callback is a plain function pointer and cannot capture
        // anything. The copy of `loop` held here keeps alive the heap object that `step` and
        // `more` refer to.
        browserFrame = [this, step, more, loop]() mutable {
            if (more() && step()) return;
            emscripten_cancel_main_loop();
            engine_->shutdown();
            EM_ASM({
                if (Module.gameEnded) Module.gameEnded();
            });
        };
        // A rate of 0 lets the browser call at its own pace, and the last 0 makes this return at
        // once, so run() ends here while the frames go on.
        emscripten_set_main_loop([] { browserFrame(); }, 0, 0);
        return 0;
#endif
        while (more() && step()) {
        }
        // The step that set the code has already printed its reason, so the ordinary closing
        // messages are skipped.
        if (code >= 0) return code;
        // The step is passed as a rate: a dt of 1/60 gives 60.
        if (!benchFrames.empty()) reportBench(benchFrames, int(std::lround(1 / options_.dt)));
        // The game ended before the frame to capture, which counts as a failure for whoever asked
        // for the picture.
        if (options_.screenshot && !shotWritten_) {
            std::fprintf(stderr, "haulworks: the game quit before frame %ld; no screenshot written\n", limit);
            engine_->shutdown();
            return 1;
        }
        std::printf("haulworks: quit in scene '%s' after %llu frames\n", engine_->scene().name().c_str(),
                    static_cast<unsigned long long>(engine_->frameCount()));
        engine_->shutdown();
        return 0;
    }

    // Scans the scene once and uses that scan for the sound, the world and the canvases. The world
    // goes first, then the interface over it through ImGui. Widget positions stay in window points
    // until the interface has been rendered.
    void drawFrame() {
        // Set even when the window turns out to have nothing to show, so the loop does not try a
        // second time.
        rendered_ = true;
        SDL_GL_GetDrawableSize(window_, &drawW_, &drawH_);
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
        bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
        texts_.clear();
        using clock = std::chrono::steady_clock;
        auto started = clock::now();
        if (viewer_) viewer_->beforeDraw();
        FrameScan scan = scanFrame(engine_->scene());
        if (benchQuality_ >= 0) scan.quality = benchQuality_;
        // Ahead of the test for a minimised window, so sounds go on and one-shots are taken while
        // nothing is drawn.
        takeSounds(scan);
        scanMs_ = std::chrono::duration<double, std::milli>(clock::now() - started).count();
        if (minimised || drawW_ <= 0 || drawH_ <= 0 || winW <= 0 || winH <= 0) {
            // The early way out also pairs beforeDraw with afterDraw.
            if (viewer_) viewer_->afterDraw();
            return;
        }
        engine_->device().screenWidth = drawW_;
        engine_->device().screenHeight = drawH_;
        renderer_->draw(scan, drawW_, drawH_, engine_->realTime());
        if (viewer_) viewer_->afterDraw();
        auto sceneDrawn = clock::now();
        sceneMs_ = std::chrono::duration<double, std::milli>(sceneDrawn - started).count();

        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        // The interface uses no ImGui windows; what goes into the foreground list lies over
        // anything else ImGui draws.
        ImDrawList& dl = *ImGui::GetForegroundDrawList();
        // The canvases are laid out in window points; ImGui scales to the drawable.
        glm::vec2 screen{float(winW), float(winH)};
        // Noted down before the layout below moves the canvases out of the scan. They are kept as
        // Refs, since the game may destroy one before the next events are read.
        shownCanvases_.clear();
        for (auto& [canvas, root] : scan.canvases) shownCanvases_.emplace_back(canvas);
        auto elements = layoutCanvases(std::move(scan.canvases), screen);
        UiLook look{font_, engine_->realTime(), nullptr};
        if (const UiElement* hit = hitTest(elements, mouse_)) look.hovered = hit->object;
        covered_.clear();
        drawCanvases(dl, elements, look, &texts_, &covered_);
        driving_.draw(dl);
        if (viewer_) viewer_->drawControls(dl, screen, font_);
        // The driving controls are drawn after the canvases, so their rectangles go behind the
        // canvases' in `covered_`, which is in drawing order.
        for (auto& r : driving_.drawnRects()) covered_.push_back(r);
        ImGui::Render();
        ImDrawData* data = ImGui::GetDrawData();
        // Counts the commands in ImGui's lists, which the bench adds to the renderer's draw calls.
        uiDrawCalls_ = 0;
        for (int i = 0; i < data->CmdListsCount; ++i) uiDrawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
        ImGui_ImplOpenGL3_RenderDrawData(data);
        uiMs_ = std::chrono::duration<double, std::milli>(clock::now() - sceneDrawn).count();
        // Screenshot boxes are in drawable pixels.
        float k = float(drawW_) / float(winW);
        // A drawable 2560 wide in a window of 1280 points doubles the numbers. This comes after
        // rendering, which needed them in points.
        for (auto& t : texts_) t.box.min *= k, t.box.max *= k, t.rect.min *= k, t.rect.max *= k, t.size *= k;
        for (auto& r : covered_) r.min *= k, r.max *= k;
    }

    // The player points at what the last frame showed: its canvases, those still there and on.
    std::vector<std::pair<Canvas*, SceneObject*>> shownCanvases() const {
        // Keeps the order of the scan, which layoutCanvases relies on for canvases of equal sort
        // order.
        std::vector<std::pair<Canvas*, SceneObject*>> out;
        for (auto& c : shownCanvases_)
            if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled())
                out.emplace_back(canvas, &canvas->object());
        return out;
    }

    // A replay asked for from the game (its "Watch replay" buttons) opens here; a closed one gives
    // the window back to the game, or ends it when the window shows only the replay. False: quit.
    bool stepViewer() {
        if (!viewer_) {
            auto* rec = replay::Recorder::of(*engine_);
            if (!rec || !rec->watchRequested) return true;
            // Cleared before trying, so a run that cannot be played is reported once and not again
            // each frame.
            rec->watchRequested = false;
            if (!rec->lastRun()) return true;
            try {
                watch(std::make_unique<ReplayViewer>(std::make_unique<replay::Playback>(
                    *rec->lastRun(), engine_->assets(), [](Engine::Options o) { return makeGameEngine(o); })));
            } catch (const replay::ReplayError& e) {
                // The game's engine is still the current one at this point, so play simply goes
                // on.
                engine_->log().print(std::string("replay: cannot play the last run: ") + e.what());
            }
            return true;
        }
        if (!viewer_->closed()) return true;
        if (game_ == nullptr) return false;
        // Presses and camera drags held in the replay are dropped before the engine whose objects
        // they refer to is destroyed.
        sceneEnding();
        viewer_ = nullptr;
        viewerHook_ = nullptr;
        ownViewer_.reset();
        engine_ = game_;
        // Gives the game's hook its window back; watch() took it away.
        if (hook_) hook_->window = this;
        return true;
    }

    // Runs for the replay's first engine and again for each fresh one it makes. The hook belongs
    // to the engine, and it leaves the drawing to the loop.
    void useEngine(Engine& e) {
        auto hook = std::make_unique<RenderHook>(this, false);
        viewerHook_ = hook.get();
        e.addSystem(std::move(hook));
        engine_ = &e;
        // What was held or known belonged to the engine before this one.
        sceneEnding();
    }

    void sceneEnding() {
        pointer_.forgetAll();
        cameraPad_.cancelAll();
        // Makes pollEvents search the new scene for a DrivingControls widget.
        markerKnown_ = false;
    }

    // The player's vehicle takes the driver's input: the package's active one, else any.
    bool playerDrives() {
        // A vehicle with an external intent is driven by something other than the player's input.
        auto takes = [](VehicleController* v) { return v && v->takesInput() && !v->externalIntent; };
        // When the package names an active vehicle its answer is final, and other vehicles in the
        // scene are not asked.
        if (auto* pkg = VehiclePackage::of(*engine_); pkg && pkg->activePlayerVehicle())
            return takes(pkg->activePlayerVehicle());
        // A std::function because the search calls itself by name. Inactive subtrees are skipped
        // whole.
        std::function<bool(SceneObject&)> any = [&](SceneObject& o) {
            if (!o.activeInHierarchy()) return false;
            if (takes(o.getComponent<VehicleController>())) return true;
            for (std::size_t i = 0; i < o.childCount(); ++i)
                if (any(*o.child(i))) return true;
            return false;
        };
        Scene& scene = engine_->scene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            if (any(*scene.root(i))) return true;
        return false;
    }

private:
    void close() {
        // The engine keeps the hook and can outlive the window, so the hook must stop pointing
        // here before anything is taken down.
        if (hook_) hook_->window = nullptr;
        hook_ = nullptr;
        if (audio_) SDL_CloseAudioDevice(audio_);
        audio_ = 0;
        if (pad_) SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        // ImGui's backends need the GL context and the window, so they go first; the context goes
        // before the window, and SDL itself last. Handles are cleared on the way, which makes a
        // second call harmless.
        if (imguiUp_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            imguiUp_ = false;
        }
        renderer_.reset();  // its GL objects go with the context
        if (context_) SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdlUp_) SDL_Quit();
        sdlUp_ = false;
    }

    void applySwapInterval() {
#ifdef __EMSCRIPTEN__
        return;  // the browser paces the frames by its own
#endif
        int want = std::clamp(engine_->device().vSyncCount, 0, 4);
        // Waiting for the display would falsify a bench's timings and slow down a screenshot run.
        if (options_.benchFrames || options_.screenshot) want = 0;
        // `swapInterval_` starts at -1, so the first call gets through whatever is asked for.
        if (want == swapInterval_) return;
        swapInterval_ = want;
        SDL_GL_SetSwapInterval(want);
    }

    // Without vertical sync the target frame rate, if one is set, caps the loop.
    void pace(std::chrono::steady_clock::time_point start) {
#ifdef __EMSCRIPTEN__
        return;
#endif
        // Asked each paced frame, so a change of the vertical sync setting takes effect while the
        // game runs.
        applySwapInterval();
        int target = engine_->device().targetFrameRate;
        bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
        double period = 0;
        // Goes before the other case even with vertical sync on, since swapping a hidden window
        // need not wait for the display.
        if (minimised)
            period = 1.0 / 30;  // nothing to show: do not spin
        else if (swapInterval_ == 0 && target > 0)
            period = 1.0 / std::min(target, 1000);
        if (period <= 0) return;
        // Counted from the start of the frame, so the work already done is part of the period: at
        // 60 frames a second, 6 ms of work leaves about 10.7 ms of sleep.
        auto until = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(period));
        std::this_thread::sleep_until(until);
    }

    // ALSA prints its own complaints when asked for a device that is not there; look first.
    static bool soundSystemPresent() {
#ifdef __EMSCRIPTEN__
        return true;  // the page's Web Audio, started by the first tap
#endif
        namespace fs = std::filesystem;
        std::error_code ec;
        // The error code form of exists() reports an unreadable path as absent and does not throw.
        // An audio driver or server named in the environment is taken at its word.
        if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || fs::exists("/dev/snd", ec)) return true;
        const char* run = std::getenv("XDG_RUNTIME_DIR");
        return run &&
               (fs::exists(fs::path(run) / "pulse" / "native", ec) || fs::exists(fs::path(run) / "pipewire-0", ec));
    }

    void openAudio() {
        // No sound system or no device: the game is silent.
        if (!soundSystemPresent() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        // The mixer stands for sound as a whole: the other audio methods do nothing more than tidy
        // up when it is null.
        clips_ = std::make_unique<ClipLibrary>(engine_->assets() / "audio", audioRate);
        mixer_ = std::make_unique<Mixer>(*clips_, audioRate);
        if (const char* log = std::getenv("HAULWORKS_SOUND_LOG")) soundLog_.open(log);
    }

    // The device opens with the first sound mixed, so a recording starts with the game's first
    // frame and not with the loading before it.
    bool openDevice() {
        // The zeroed request has no callback, which puts the device in queue mode, the one
        // SDL_QueueAudio works with.
        SDL_AudioSpec want{}, have{};
        want.freq = audioRate;
        want.format = AUDIO_F32SYS;
        want.channels = Mixer::channels;
        want.samples = 1024;
        // No changes to the format are allowed, so SDL converts if the hardware differs and the
        // samples can stay floats at `audioRate`.
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!audio_) {
            // Dropping the mixer silences the rest of the run, so a missing device is not asked
            // for again each frame.
            mixer_.reset();
            return false;
        }
        return true;
    }

    // The frame's playing sources and their one-shots, heard from the topmost perspective camera
    // (the one the world is seen through); silent runs still take the one-shots so they do not
    // pile up.
    void takeSounds(const FrameScan& scan) {
        if (!mixer_) {
            for (AudioSource* s : scan.sounds) s->pendingOneShots.clear();
            return;
        }
        Listener listener;
        // Walks the cameras backwards to meet the topmost first. If none fits, the listener keeps
        // its defaults.
        for (auto it = scan.cameras.rbegin(); it != scan.cameras.rend(); ++it)
            if ((*it)->showShapes && !(*it)->orthographic) {
                listener = {(*it)->object().position(), (*it)->object().right(), true};
                break;
            }
        mixer_->collect(scan.sounds, listener);
    }

    void pumpAudio() {
        // Keeps a short stretch of sound queued: it sees how much the device still has and mixes
        // what is missing up to the target.
        if (!mixer_) return;
        auto now = std::chrono::steady_clock::now();
        // Turns bytes into sample frames, one float for each channel.
        int queued = audio_ ? int(SDL_GetQueuedAudioSize(audio_) / (sizeof(float) * Mixer::channels)) : 0;
        if (audioStarted_ && queued == 0 && soundLog_) {
            // The queue ran dry: the device played silence for about the time not covered.
            double since = std::chrono::duration<double>(now - lastPump_).count();
            // Time gone by since the last pump less what was queued then: 0.12 seconds are 5292
            // frames, and with 3528 queued the gap is 1764.
            long gap = std::max(0L, long(since * audioRate) - lastQueued_);
            mixedFrames_ += gap;
            soundLog_ << "gap " << gap << "\n";
        }
        // A recording keeps more queued, so a slow frame does not leave a hole in it.
        int want = int((soundLog_ ? 0.5 : audioLead) * audioRate) - queued;
        // Noted before the early return below, so the next gap is measured from this look at the
        // queue even if nothing is mixed now.
        lastPump_ = now;
        lastQueued_ = queued;
        // The usual lead of 0.08 seconds is 3528 frames; with 1500 still queued, 2028 are mixed. A
        // queue at or above the target needs nothing.
        if (want <= 0) return;
        // Before the mixing, so the log names the sample at which this block starts.
        if (soundLog_) logSound();
        buffer_.resize(std::size_t(want) * Mixer::channels);
        mixer_->mix(*engine_, buffer_.data(), want);  // the first block also makes its clips
        // Opened after the first block is mixed, as making the clips takes time in which an open
        // device would already be running.
        if (!audio_ && !openDevice()) return;
        SDL_QueueAudio(audio_, buffer_.data(), Uint32(buffer_.size() * sizeof(float)));
        mixedFrames_ += want;
        lastQueued_ += want;
        // SDL opens a device paused. It starts here, once there is something in its queue.
        if (!audioStarted_) SDL_PauseAudioDevice(audio_, 0);
        audioStarted_ = true;
        // Handed to the engine's log and cleared, so a problem is not reported again with the next
        // block.
        for (auto& p : clips_->problems) engine_->log().fault(p);
        clips_->problems.clear();
    }

    // For the recording test: at which sample each block starts, the driven vehicle's speed then
    // and what began to play.
    void logSound() {
        // `loggedPlays_` remembers how far the engine's list has been written, so a sound gets a
        // single line.
        auto& played = engine_->playedSounds();
        for (; loggedPlays_ < played.size(); ++loggedPlays_)
            soundLog_ << "play " << mixedFrames_ << " " << played[loggedPlays_] << "\n";
        float speed = 0, pitch = 0;
        if (auto* v = VehiclePackage::of(*engine_)->activePlayerVehicle(); v && v->isActiveAndEnabled()) {
            speed = v->forwardSpeed();
            if (auto* s = v->object().getComponent<VehicleSounds>()) pitch = s->engineFrequencyScale();
        }
        soundLog_ << "mix " << mixedFrames_ << " " << speed << " " << pitch << " " << mixer_->rawPeak() << "\n";
    }

    // In window points, the unit of SDL's mouse events and of the canvas layout, not in drawable
    // pixels.
    glm::vec2 screenSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        return {float(w), float(h)};
    }

    // Input positions are window pixels from the bottom left, y up, as the game code reads them.
    glm::vec2 toInput(glm::vec2 p) const { return {p.x, screenSize().y - p.y}; }

    // True when a driving control or a widget took the press.
    bool pointerDown(int id, glm::vec2 at, const std::vector<UiElement>& elements) {
        // Asked in the reverse of the drawing order: the driving controls lie over the canvases. A
        // press that nothing takes goes to the camera pad and is still reported as free.
        if (driving_.down(id, at)) return true;
        if (pointer_.down(id, at, elements)) return true;
        cameraPad_.down(id, at, elements);
        return false;
    }
    void pointerMove(int id, glm::vec2 at, const std::vector<UiElement>& elements) {
        // The three are told whichever of them took the press; UiPointer ignores a pointer it does
        // not hold.
        driving_.move(id, at);
        cameraPad_.move(id, at);
        pointer_.move(id, at, elements);
    }
    void pointerUp(int id, glm::vec2 at, const std::vector<UiElement>& elements) {
        driving_.up(id);
        cameraPad_.up(id);
        pointer_.up(id, at, elements);
    }

    // The clicks asked for on the command line go through the event queue like the player's.
    void pushClicks(long frame) {
        for (auto& [path, when] : options_.clicks) {
            if (when != frame) continue;
            SceneObject* target = engine_->scene().findPath(path);
            const UiElement* hit = nullptr;
            // Laid out afresh from the scene as it stands, so a widget that appeared after the
            // last picture can be found too.
            auto elements = layoutCanvases(engine_->scene(), screenSize());
            for (auto& e : elements)
                if (e.object == target) hit = &e;
            if (!hit) {
                std::fprintf(stderr, "haulworks: --click: no widget %s on screen at frame %ld\n", path.c_str(), frame);
                continue;
            }
            // The click goes to the middle of the target, so something drawn over that point takes
            // it, as it would for a player.
            glm::vec2 c = hit->rect.center();
            // Zeroed, so `which` differs from SDL_TOUCH_MOUSEID and pollEvents treats the event as
            // coming from a real mouse.
            SDL_Event ev{};
            ev.type = SDL_MOUSEMOTION;
            ev.motion.x = int(c.x), ev.motion.y = int(c.y);
            SDL_PushEvent(&ev);
            // Press and release both arrive in the same poll and are tested against one layout,
            // which makes them a click.
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                ev = {};
                ev.type = type;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                ev.button.clicks = 1;
                ev.button.x = int(c.x), ev.button.y = int(c.y);
                SDL_PushEvent(&ev);
            }
        }
    }

    // Decides first whether the driving controls show, so presses of this frame already meet them.
    // Then it hands out the events, and last it reads the controller and the held controls as
    // states.
    void pollEvents() {
        Input& in = engine_->input();
        glm::vec2 screen = screenSize();
        // One layout serves all events of this poll.
        auto elements = layoutCanvases(shownCanvases(), screen);
        bool drive = false;
        const ScreenRect *steering = nullptr, *pedals = nullptr;
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (auto* d = elements[i].object->getComponent<DrivingControls>();
                d && d->enabled() && !panelOver(elements, i, screen)) {
                const UiElement& e = elements[i];
                drive = true;
                // An empty `part` carries the size of the controls, while the named parts give the
                // places for the steering and the pedals. These pointers lead into `elements`,
                // which must not change before the layout call below.
                if (d->part == "steering") steering = &e.rect;
                if (d->part == "pedals") pedals = &e.rect;
                if (d->part.empty()) drivingSize_ = std::isfinite(d->size) ? std::clamp(d->size, 0.25f, 4.f) : 1.f;
            }
        // A scene without a DrivingControls widget shows them while the player drives.
        if (!markerKnown_) {
            sceneHasMarker_ = false;
            engine_->scene().forEach(
                [&](SceneObject& o) { sceneHasMarker_ |= o.getComponent<DrivingControls>() != nullptr; });
            markerKnown_ = true;
        }
        // A scene that has the widget but keeps it inactive or under a panel shows no controls;
        // this fallback is for scenes without one.
        if (!sceneHasMarker_) drive = playerDrives();
        if (viewer_) drive = false;  // a replay drives itself
        driving_.show(drive, engine_->settings().controlScheme,
                      DrivingWidgets::layout(screen, canvasScale(screen) * drivingSize_, steering, pedals));

        // Touches: the ended ones are gone, the rest stand still unless they move this frame.
        std::erase_if(in.touches, [](const Touch& t) { return t.phase == Touch::Ended; });
        for (auto& t : in.touches) t.phase = Touch::Stationary;

        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (imguiUp_) ImGui_ImplSDL2_ProcessEvent(&ev);
            if (viewer_) {
                Engine* before = engine_;
                bool taken = viewer_->event(ev, screen);
                // `in` and `elements` belong to the engine just replaced, so no further event may
                // be handled with them.
                if (engine_ != before) return;  // skipped back: a fresh engine, read the rest next frame
                if (taken) continue;
            }
            switch (ev.type) {
                case SDL_QUIT:
                    engine_->device().quit();
                    break;
                case SDL_WINDOWEVENT:
                    // The key releases will go to another window, and without this the keys would
                    // stay held. A key added to the game's input has to join this list as well.
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        pointer_.cancelAll();
                        cameraPad_.cancelAll();
                        for (Key k : {Key::Escape, Key::Space, Key::Return, Key::C, Key::Up, Key::Down, Key::Left,
                                      Key::Right, Key::W, Key::A, Key::S, Key::D, Key::H, Key::P})
                            in.release(k);
                    }
                    break;
                case SDL_KEYDOWN:
                    // The system's key repeat would otherwise count as new presses.
                    if (ev.key.repeat) break;
                    if (auto k = keyOf(ev.key.keysym.sym)) {
                        in.press(*k);
                        if (*k == Key::Return)
                            if (Button* b = pointer_.defaultButton(elements, mouse_)) b->click();
                        // The arrows also stay pressed for the game, so they can steer and slide a
                        // strip alike.
                        if (*k == Key::Left || *k == Key::Right) scrollByKey(elements, *k == Key::Right ? 1 : -1);
                    }
                    break;
                case SDL_KEYUP:
                    if (auto k = keyOf(ev.key.keysym.sym)) in.release(*k);
                    break;
                case SDL_MOUSEMOTION:
                    // SDL makes mouse events out of touches too. The finger events handle those,
                    // and taking both would press a widget twice.
                    if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                    mouse_ = {float(ev.motion.x), float(ev.motion.y)};
                    in.mousePosition = toInput(mouse_);
                    // Summed up, since several movements can arrive in one poll; y is negated to
                    // grow upwards.
                    in.mouseDelta += glm::vec2(float(ev.motion.xrel), float(-ev.motion.yrel));
                    pointerMove(-1, mouse_, elements);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    mouse_ = {float(ev.button.x), float(ev.button.y)};
                    in.mouseHeld = true;
                    // Tells the game that the press was taken, so it need not read it as a press
                    // on the world.
                    in.mouseOnWidget = pointerDown(-1, mouse_, elements);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                    mouse_ = {float(ev.button.x), float(ev.button.y)};
                    in.mouseHeld = false;
                    pointerUp(-1, mouse_, elements);
                    break;
                case SDL_MOUSEWHEEL: {
                    // Undoes the system's reversed scrolling, so a positive y means up in both
                    // settings.
                    float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                    scrollAt(elements, mouse_, flip * glm::vec2(float(ev.wheel.x), float(ev.wheel.y)));
                    break;
                }
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP:
                    fingerEvent(ev.tfinger, ev.type, screen, elements);
                    break;
                case SDL_CONTROLLERDEVICEADDED:
                    // The first controller is used and further ones are ignored while it is open.
                    // SDL also sends this event for controllers plugged in before the start.
                    if (!pad_) pad_ = SDL_GameControllerOpen(ev.cdevice.which);
                    break;
                case SDL_CONTROLLERDEVICEREMOVED:
                    // Here `which` is an instance id, though in the event for an added controller
                    // it is a device index, so the open controller's id has to be looked up.
                    if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == ev.cdevice.which) {
                        SDL_GameControllerClose(pad_);
                        pad_ = nullptr;
                    }
                    break;
                case SDL_CONTROLLERBUTTONDOWN:
                    // Back doubles as Escape and is the one button handled as an event; readPad
                    // reads the others as states.
                    if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) in.press(Key::Escape);
                    break;
                case SDL_CONTROLLERBUTTONUP:
                    if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) in.release(Key::Escape);
                    break;
                default:
                    break;
            }
        }
        Gamepad& g = in.gamepad;
        g.connected = pad_ != nullptr;
        if (pad_) {
            readPad(g);
            engine_->settings().bindings.applyToGamepad(g, padCameraDown_);
        } else {
            // Clears sticks and buttons, so an unplugged controller does not leave its last input
            // acting.
            g = Gamepad{};
        }
        // After the events, so presses and releases of this frame already count.
        driving_.update(engine_->realDeltaTime(), in.onScreen);
        if (auto* pkg = VehiclePackage::of(*engine_)) {
            VehicleController* v = pkg->activePlayerVehicle();
            // Without an active vehicle the wheel is shown centred.
            driving_.showSteering(v ? v->steering() : 0.f);
        }
        cameraPad_.update(in.onScreen);
    }

    void fingerEvent(const SDL_TouchFingerEvent& f, Uint32 type, glm::vec2 screen,
                     const std::vector<UiElement>& elements) {
        Input& in = engine_->input();
        // SDL gives finger positions as fractions of the window, from 0 to 1.
        glm::vec2 at{f.x * screen.x, f.y * screen.y};
        // Gives the finger a small number of our own for as long as it is down, as SDL's ids can
        // be large.
        auto [it, added] = fingerIds_.try_emplace(f.fingerId, nextFinger_);
        // Runs from 1 to 1000 and then starts over at 1.
        if (added) nextFinger_ = nextFinger_ % 1000 + 1;
        int id = it->second;
        Touch* t = nullptr;
        for (auto& x : in.touches)
            if (x.id == id) t = &x;
        if (type == SDL_FINGERDOWN) {
            in.touches.push_back({Touch::Began, id, toInput(at)});
            // The offset puts fingers at 1001 to 2000 and so apart from the mouse, which is -1.
            in.touches.back().onWidget = pointerDown(1000 + id, at, elements);
        } else if (type == SDL_FINGERMOTION) {
            // A touch that moves in the frame it began stays Began, so the game does not miss its
            // start.
            if (t) t->phase = t->phase == Touch::Began ? Touch::Began : Touch::Moved, t->position = toInput(at);
            pointerMove(1000 + id, at, elements);
        } else {
            // The touch stays in the list until the next poll, which gives the game one frame to
            // see that it ended.
            if (t) t->phase = Touch::Ended, t->position = toInput(at);
            pointerUp(1000 + id, at, elements);
            fingerIds_.erase(it);
        }
    }

    // The engine being shown and fed with input: the game's, or the replay's while one is watched.
    Engine* engine_;
    Engine* game_;  // the game's own engine, while a replay shows
    ReplayViewer* viewer_ = nullptr;
    // Owns what `viewer_` points to.
    std::unique_ptr<ReplayViewer> ownViewer_;
    RenderHook* viewerHook_ = nullptr;
    // A reference, so the options must outlive the window; the browser's window gets a copy on the
    // heap for this reason.
    const RunOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    SDL_GameController* pad_ = nullptr;
    bool padCameraDown_ = false;  // the change-camera input was held last frame

    // The controller's raw inputs, by PadInput; SDL's stick y grows downwards.
    void readPad(Gamepad& g) const {
        // Splits an axis into two inputs that are not negative: a reading of -0.6 gives 0.6 for
        // the negative half and 0 for the other.
        auto half = [&](SDL_GameControllerAxis a, float sign) { return std::max(0.f, sign * axis(pad_, a)); };
        auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad_, b) ? 1.f : 0.f; };
        // The places in this list are the PadInput numbers, so an input added here has to sit
        // where PadInput has it.
        g.raw = {half(SDL_CONTROLLER_AXIS_LEFTX, -1),
                 half(SDL_CONTROLLER_AXIS_LEFTX, 1),
                 half(SDL_CONTROLLER_AXIS_LEFTY, -1),
                 half(SDL_CONTROLLER_AXIS_LEFTY, 1),
                 half(SDL_CONTROLLER_AXIS_RIGHTX, -1),
                 half(SDL_CONTROLLER_AXIS_RIGHTX, 1),
                 half(SDL_CONTROLLER_AXIS_RIGHTY, -1),
                 half(SDL_CONTROLLER_AXIS_RIGHTY, 1),
                 half(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1),
                 half(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1),
                 button(SDL_CONTROLLER_BUTTON_A),
                 button(SDL_CONTROLLER_BUTTON_B),
                 button(SDL_CONTROLLER_BUTTON_X),
                 button(SDL_CONTROLLER_BUTTON_Y),
                 button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                 button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
                 button(SDL_CONTROLLER_BUTTON_DPAD_UP),
                 button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                 button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                 button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                 button(SDL_CONTROLLER_BUTTON_LEFTSTICK),
                 button(SDL_CONTROLLER_BUTTON_RIGHTSTICK),
                 button(SDL_CONTROLLER_BUTTON_START)};
    }
    bool sdlUp_ = false, imguiUp_ = false;
    // -1 means that none has been set yet.
    int swapInterval_ = -1;
    std::unique_ptr<Renderer> renderer_;
    double sceneMs_ = 0, uiMs_ = 0, scanMs_ = 0;  // of the last frame drawn
    std::vector<Ref<Canvas>> shownCanvases_;      // the top-level canvases of the last frame drawn
    RenderHook* hook_ = nullptr;
    ImFont* font_ = nullptr;
    std::unique_ptr<ClipLibrary> clips_;
    std::unique_ptr<Mixer> mixer_;
    std::vector<float> buffer_;
    bool audioStarted_ = false;
    // `mixedFrames_` is the position in the recording, counting the gaps as well; `lastQueued_` is
    // what the device had left after the last pump.
    long mixedFrames_ = 0, lastQueued_ = 0;
    std::chrono::steady_clock::time_point lastPump_;
    std::ofstream soundLog_;
    std::size_t loggedPlays_ = 0;
    UiPointer pointer_;
    DrivingWidgets driving_;
    CameraPad cameraPad_;
    float drivingSize_ = 1;
    // Outside the window until the mouse first moves, so no widget starts out hovered.
    glm::vec2 mouse_{-1};
    std::map<SDL_FingerID, int> fingerIds_;
    int nextFinger_ = 1;
    std::vector<DrawnText> texts_;
    std::vector<ScreenRect> covered_;
    int drawW_ = 0, drawH_ = 0, uiDrawCalls_ = 0;
    int benchQuality_ = -1;  // the quality level a bench frame draws at; -1: the game's own
    bool capture_ = false, rendered_ = false, shotWritten_ = false;
    bool markerKnown_ = false, sceneHasMarker_ = false;
};

void Window::watch(std::unique_ptr<ReplayViewer> viewer) {
    ownViewer_ = std::move(viewer);
    viewer_ = ownViewer_.get();
    // The game's engine must not draw into the window or drop held presses while the replay has
    // it.
    if (hook_) hook_->window = nullptr;
    // Each engine the replay makes (skipping back starts a fresh one) is drawn by this window.
    viewer_->playback().onEngine = [this](Engine& e) { useEngine(e); };
    // The viewer's first engine was made before the callback was set, so it is taken over by hand.
    useEngine(viewer_->engine());
}

void RenderHook::render() {
    if (window && everyFrame) window->drawFrame();
}
void RenderHook::sceneEnding(Scene&) {
    if (window) window->sceneEnding();
}

}  // namespace

int runWindowed(Engine& engine, const RunOptions& options) {
    std::string error;
    int code = 0;
#ifdef __EMSCRIPTEN__
    // The page's frames go on after this returns: the window and its options stay.
    auto* page = new Window(engine, *new RunOptions(options));
    // On failure the window and its options are left in place, as the page itself goes on.
    if (!page->open(error)) {
        std::fprintf(stderr, "haulworks: %s.\n", error.c_str());
        return 1;
    }
    return page->run();
#endif
    {
        // The inner scope closes the window before the function returns, which detaches the hook
        // while the caller's engine still exists.
        Window w(engine, options);
        if (!w.open(error)) {
            std::fprintf(stderr, "haulworks: %s.\nRun with --headless to play without a window.\n", error.c_str());
            code = 1;
        } else {
            code = w.run();
        }
    }
    return code;
}

int runReplayWindowed(const std::filesystem::path& file, const std::filesystem::path& assets,
                      const RunOptions& options) {
    std::unique_ptr<ReplayViewer> viewer;
    // The file is read before any window opens, so a bad replay ends with a message and exit code
    // 1.
    try {
        viewer = std::make_unique<ReplayViewer>(std::make_unique<replay::Playback>(
            replay::readReplay(file), assets, [](Engine::Options o) { return makeGameEngine(o); }));
    } catch (const replay::ReplayError& e) {
        std::fprintf(stderr, "haulworks: cannot play the replay %s: %s\n", file.string().c_str(), e.what());
        return 1;
    }
    // Other values leave the viewer's own starting view, and a speed of 0 or less its own speed.
    if (options.replayView == "cab") viewer->setView(ReplayViewer::View::Cab);
    if (options.replayView == "orbit") viewer->setView(ReplayViewer::View::Orbit);
    if (options.replaySpeed > 0) viewer->setSpeed(options.replaySpeed);
    std::string error;
    int code = 0;
    {
        Window w(viewer->engine(), options);
        if (!w.open(error)) {
            std::fprintf(stderr, "haulworks: %s.\nRun with --headless to play without a window.\n", error.c_str());
            code = 1;
        } else {
            // Handed over after the window has opened, since the hooks need it, and before run(),
            // which looks for a viewer to decide who draws.
            w.watchOnly(std::move(viewer));
            code = w.run();
        }
    }
    return code;
}

}  // namespace hw
