/*
 * Opens and closes scenes, either at once or as jobs that Update moves on by one step per frame. A
 * load reads its file, builds objects within the frame's budget, then resolves references, opens
 * the scene and wakes it; LoadScene runs the same stages in a loop. An unload takes the scene out
 * of the open list in one frame and destroys it in the next. _scenes owns the open scenes, _active
 * points at one of them or is null when none is open, and a scene still being built or closed
 * belongs to its job.
 */
#include "Engine/SceneManager.h"

#include "Engine/JsonFields.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Engine
{
namespace
{
// A load reports at most this until its scene is activated.
constexpr float BUILT_PROGRESS = 0.9f;
// Lets LoadScene and CheckScene build all objects in a single step.
constexpr std::size_t NO_BUDGET = std::numeric_limits<std::size_t>::max();
} // namespace

// Builder points into Document and Building. Declared after both, it is destroyed before them, as
// members go in reverse order.
struct SceneManager::Job
{
    std::shared_ptr<SceneOperation> Op;
    int Stage = 0;
    // A load: the scene being built until it opens, then the opened scene.
    std::unique_ptr<Scene> Building;
    std::unique_ptr<nlohmann::json> Document;
    std::unique_ptr<SceneBuilder> Builder;
    Scene* Opened = nullptr;
    bool Announce = true;
    // An unload.
    Scene* Target = nullptr;
    std::unique_ptr<Scene> Closing;
};

SceneManager::SceneManager(std::filesystem::path assetsFolder, const ComponentRegistry& registry)
    : _assetsFolder(assetsFolder), _scenesFolder(assetsFolder / "scenes"), _registry(registry),
      _templates(assetsFolder / "templates", registry)
{
}

SceneManager::~SceneManager()
{
    // Operations still running are dropped without being finished, and SceneUnloading is not
    // raised for the scenes closed here.
    _jobs.clear();
    while (!_scenes.empty())
    {
        // Out of the list first, so teardown code searching the open scenes never meets it.
        std::unique_ptr<Scene> last = std::move(_scenes.back().Owned);
        _scenes.pop_back();
        _active = _scenes.empty() ? nullptr : _scenes.front().Owned.get();
        last.reset();
    }
}

std::string SceneManager::SceneFile(const std::string& name) const
{
    return (_scenesFolder / (name + ".json")).string();
}

// Nothing is read here. A missing or faulty file shows up in the returned operation once Update
// has reached the job.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string name)
{
    auto job = std::make_unique<Job>();
    job->Op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, std::move(name));
    auto op = job->Op;
    _jobs.push_back(std::move(job));
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene)
{
    auto op = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, scene.Name());
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const OpenScene& s) { return s.Owned.get() == &scene; });
    if (it == _scenes.end())
    {
        op->Fail("scene '" + scene.Name() + "' is not open");
        return op;
    }
    // Two unload jobs for one scene would leave the second with a pointer to a destroyed scene, so
    // the second request fails instead.
    if (it->Unloading)
    {
        op->Fail("scene '" + scene.Name() + "' is being unloaded already");
        return op;
    }
    it->Unloading = true;
    auto job = std::make_unique<Job>();
    job->Op = op;
    job->Target = &scene;
    _jobs.push_back(std::move(job));
    return op;
}

// Three calls of AdvanceLoad do it: read, build everything, open; the third returns true. A
// failure leaves by exception, and the local job frees what was built.
Scene& SceneManager::LoadScene(const std::string& name)
{
    Job job;
    job.Op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, name);
    while (!AdvanceLoad(job, NO_BUDGET))
    {
    }
    Scene& scene = *job.Opened;
    SceneLoaded.Raise(scene);
    job.Op->Finish(&scene);
    return scene;
}

Scene& SceneManager::CreateScene(std::string name)
{
    auto scene = std::make_unique<Scene>(std::move(name));
    Scene& ref = *scene;
    Open(std::move(scene));
    SceneLoaded.Raise(ref);
    return ref;
}

std::optional<std::string> SceneManager::CheckScene(const std::string& name)
{
    try
    {
        // Built and resolved like a load, but never opened or woken.
        Job job;
        job.Op = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, name);
        // Stage 0, then stage 1 with an unlimited budget; a third call would open the scene.
        AdvanceLoad(job, NO_BUDGET);
        AdvanceLoad(job, NO_BUDGET);
        job.Builder->ResolveReferences();
        return std::nullopt;
    }
    catch (const std::exception& e)
    {
        return std::string(e.what());
    }
}

void SceneManager::SetActiveScene(Scene& scene)
{
    if (!IsOpen(scene))
        throw std::invalid_argument("SceneManager::SetActiveScene: scene '" + scene.Name() + "' is not open");
    _active = &scene;
}

// Of several open scenes with the same name, the earliest opened is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& open : _scenes)
        if (open.Owned->Name() == name)
            return open.Owned.get();
    return nullptr;
}

bool SceneManager::IsOpen(const Scene& scene) const
{
    return std::any_of(_scenes.begin(), _scenes.end(), [&](const OpenScene& s) { return s.Owned.get() == &scene; });
}

void SceneManager::Update(const FrameTime& frame)
{
    // Operations started during this pass take their first step next frame.
    const std::size_t jobCount = _jobs.size();
    for (std::size_t i = 0; i < jobCount; ++i)
    {
        // Jobs lie behind unique_ptr, so this reference stays valid when a handler starts another
        // operation and _jobs grows.
        Job& job = *_jobs[i];
        if (job.Op->IsDone())
            continue;
        bool ended = false;
        try
        {
            ended = Advance(job, _objectsPerFrame);
        }
        catch (const std::exception& e)
        {
            const std::string error = e.what();
            job.Builder.reset();
            job.Building.reset();
            job.Closing.reset();
            job.Op->Fail(error);
            if (job.Op->GetKind() == SceneOperation::Kind::Load)
                LoadFailed.Raise(error);
            continue;
        }
        if (!ended)
            continue;
        if (job.Opened != nullptr && job.Announce)
        {
            // Cleared first: a throwing handler must not announce the scene twice.
            job.Announce = false;
            SceneLoaded.Raise(*job.Opened);
        }
        job.Op->Finish(job.Opened);
    }
    std::erase_if(_jobs, [](const std::unique_ptr<Job>& job) { return job->Op->IsDone(); });

    const std::size_t sceneCount = _scenes.size();
    // The count is fixed first, so scenes opened by a behaviour wait a frame; the second test
    // covers a list that has become shorter meanwhile.
    for (std::size_t i = 0; i < sceneCount && i < _scenes.size(); ++i)
        _scenes[i].Owned->UpdateBehaviours(frame);
}

bool SceneManager::Advance(Job& job, std::size_t budget)
{
    return job.Op->GetKind() == SceneOperation::Kind::Load ? AdvanceLoad(job, budget) : AdvanceUnload(job);
}

bool SceneManager::AdvanceLoad(Job& job, std::size_t budget)
{
    SceneOperation& op = *job.Op;
    switch (job.Stage)
    {
    case 0:
    {
        // Reading and parsing take a frame of their own.
        const std::string file = SceneFile(op.SceneName());
        job.Document = std::make_unique<nlohmann::json>(SceneBuilder::ReadJsonFile(file));
        JsonFields top(*job.Document, file, "");
        const nlohmann::json* objects = top.Raw("objects");
        top.CheckAllRead();
        if (objects == nullptr)
            top.Fail("objects", "missing; expected the array of the scene's objects");
        job.Building = std::make_unique<Scene>(op.SceneName());
        job.Building->BeginBuild();
        job.Builder = std::make_unique<SceneBuilder>(file, _registry, &_templates);
        job.Builder->Queue(*objects, "/objects", *job.Building);
        job.Stage = 1;
        return false;
    }
    case 1:
    {
        const bool built = job.Builder->Step(budget);
        const std::size_t total = job.Builder->Total();
        // 5 of 10 objects give 0.9 * 5 / 10 = 0.45. A scene without objects goes straight to 0.9,
        // which avoids dividing by zero.
        op.SetProgress(total == 0
                           ? BUILT_PROGRESS
                           : BUILT_PROGRESS * static_cast<float>(job.Builder->Built()) / static_cast<float>(total));
        if (built)
            job.Stage = 2;
        return false;
    }
    case 2:
    {
        // A bad reference throws here, before the scene has entered the open list.
        job.Builder->ResolveReferences();
        Scene& scene = *job.Building;
        // Open before waking, so that Awake finds the scene among the open ones.
        Open(std::move(job.Building));
        try
        {
            scene.FinishBuild();
        }
        catch (...)
        {
            // Building is empty by now, so the scene must be taken back out of the list and
            // destroyed here, or a failed load would leave it open.
            Close(scene).reset();
            throw;
        }
        job.Builder.reset();
        job.Document.reset();
        job.Opened = &scene;
        job.Stage = 3;
        return true;
    }
    // Reached if a SceneLoaded handler threw before Finish: the next Update gets true again and
    // can finish the operation.
    default:
        return true;
    }
}

bool SceneManager::AdvanceUnload(Job& job)
{
    if (job.Stage == 0)
    {
        job.Closing = Close(*job.Target);
        job.Op->SetProgress(0.5f);
        job.Stage = 1;
        return false;
    }
    // Handlers get a scene that lookups no longer find but whose objects still exist.
    SceneUnloading.Raise(*job.Closing);
    job.Closing.reset();
    return true;
}

void SceneManager::Open(std::unique_ptr<Scene> scene)
{
    Scene* raw = scene.get();
    _scenes.push_back({std::move(scene), false});
    if (_active == nullptr)
        _active = raw;
}

std::unique_ptr<Scene> SceneManager::Close(Scene& scene)
{
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const OpenScene& s) { return s.Owned.get() == &scene; });
    if (it == _scenes.end())
        throw std::logic_error("SceneManager: scene '" + scene.Name() + "' is not open");
    // Moved out before the erase, which would otherwise destroy it. If it was the active scene,
    // the earliest opened of the rest takes over.
    std::unique_ptr<Scene> owned = std::move(it->Owned);
    _scenes.erase(it);
    if (_active == owned.get())
        _active = _scenes.empty() ? nullptr : _scenes.front().Owned.get();
    return owned;
}
} // namespace Engine
