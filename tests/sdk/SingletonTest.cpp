// Plain singletons made once under their lock, the compile-time rule on their constructors, and
// scene singletons found in the scene or created on a persistent "[Singleton]" object.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Registry.h"
#include "engine/Scene.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/SingletonMono.h"
#include "tests/sdk/SdkFixture.h"

// Exercises lock-guarded singletons and scene singletons through creation, failure, disposal and
// replacement, using small service classes that count their own constructions and initialisations.
// The counts are static: SceneService's is zeroed before each test, while those of CountedService
// and FlakyService run on for the whole process, so the order of tests matters to them. The rule
// on constructors cannot be checked from inside a program that compiles, so short sources are
// written to a temporary folder and given to g++ in a child process, which inherits the
// environment declared here.
extern char** environ;

namespace com::vettle::larkspurs {

class CountedService : public Singleton<CountedService> {
public:
    // Atomic because a broken lock would let several threads construct at once, and the count must
    // stay exact to show it.
    static inline std::atomic<int> constructed{0};
    static inline std::atomic<int> initialised{0};
    void OnSingletonInit() override { ++initialised; }

private:
    friend class SingletonCreator;
    CountedService() {
        ++constructed;
        // Holds the construction open for 20 ms so that the other threads arrive while it runs; an
        // instant constructor could finish before they start and hide a missing lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

class FlakyService : public Singleton<FlakyService> {
public:
    static inline int attempts = 0;

private:
    friend class SingletonCreator;
    FlakyService() {
        // The count rises before the throw, so the failed try is included: attempt 1 throws,
        // attempt 2 succeeds.
        if (++attempts == 1) throw std::runtime_error("first construction fails");
    }
};

class SceneService : public SingletonMono<SceneService> {
public:
    static inline int initialised = 0;
    void OnSingletonInit() override { ++initialised; }
};

}  // namespace com::vettle::larkspurs

using namespace com::vettle::larkspurs;

namespace {

class SingletonTest : public sdktest::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        SceneService::initialised = 0;
    }
};

// Looks at root objects only, in every loaded scene, and skips those already destroyed but still
// listed.
int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
        for (auto& root : scene->roots())
            if (root->name() == name && !root->IsDestroyed()) ++n;
    return n;
}

// Compiles SOURCE against the repository's headers; returns the compiler's exit status and
// its messages.
int Compile(const std::string& source, std::string& messages) {
    // The fixtures' folder is an absolute path (a compiler cache may make __FILE__ relative).
    auto root = std::filesystem::path(NR_TEST_FIXTURES).parent_path().parent_path();
    // The process id keeps test processes running side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("nr-singleton-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "Broken.cpp";
    auto log = dir / "messages.txt";
    // The stream is a temporary, closed at the end of this statement, so the source is fully on
    // disk before the compiler starts.
    std::ofstream(file) << source;
    std::string include = "-I" + root.string();
    std::string input = file.string();
    // The array borrows the text of `include` and `input`, which must therefore outlive the spawn;
    // the null pointer ends the list.
    const char* argv[] = {"g++", "-std=c++20", "-fsyntax-only", include.c_str(), input.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's standard error, where g++ writes its messages.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "g++", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // An exit status lies between 0 and 255, so -1 can stand for a compiler that could not be
    // started.
    if (rc != 0) return -1;
    int status = 0;
    // The log is complete only once the child has ended, so the wait comes before the reading.
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    messages.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(dir);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

NR_REGISTER_COMPONENT(SceneService) {}

TEST_F(SingletonTest, ConcurrentFirstAccessesMakeOneInstance) {
    std::vector<std::thread> threads;
    std::vector<CountedService*> seen(8);
    // Each thread writes only its own slot of a vector that never grows, so no lock is needed; `i`
    // is copied because the loop goes on changing it.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &CountedService::Instance(); });
    for (auto& t : threads) t.join();
    for (auto* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(&CountedService::Instance(), seen[0]);
    // Exactly 1 holds only if nothing earlier in the process has touched CountedService.
    EXPECT_EQ(CountedService::constructed, 1);
    EXPECT_EQ(CountedService::initialised, 1);
}

TEST_F(SingletonTest, AFailedCreationIsTriedAgainOnTheNextAccess) {
    // The exception has to leave neither a stored instance nor a held lock behind, or the next
    // access could not construct.
    EXPECT_THROW(FlakyService::Instance(), std::runtime_error);
    FlakyService& made = FlakyService::Instance();
    EXPECT_EQ(FlakyService::attempts, 2);
    EXPECT_EQ(&FlakyService::Instance(), &made);
}

TEST_F(SingletonTest, DisposeMakesTheNextAccessCreateAnother) {
    CountedService& first = CountedService::Instance();
    // Taken as a baseline because an earlier test may already have constructed instances.
    int before = CountedService::constructed;
    first.Dispose();
    CountedService& second = CountedService::Instance();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(CountedService::constructed, before + 1);
}

TEST_F(SingletonTest, AClassThatCanBeConstructedFreelyDoesNotCompile) {
    const std::string head = "#include \"sdk/core/Singleton.h\"\nnamespace com::vettle::larkspurs {\n";
    // The call to Instance() matters: a member function of a template is instantiated only when
    // used, so a check made there would not fire for a class that is merely declared.
    const std::string tail = "void Use() { Broken::Instance(); }\n}\n";
    struct Case {
        const char* what;
        const char* body;
    };
    for (Case c : {Case{"a public constructor", "class Broken : public Singleton<Broken> { public: Broken() {} };\n"},
                   Case{"no parameterless constructor",
                        "class Broken : public Singleton<Broken> { friend class SingletonCreator; Broken(int) {} };\n"},
                   Case{"a private constructor without the creator as friend",
                        "class Broken : public Singleton<Broken> { Broken() {} };\n"}}) {
        std::string messages;
        int status = Compile(head + c.body + tail, messages);
        if (status == -1) GTEST_SKIP() << "no g++ to compile with";
        EXPECT_NE(status, 0) << c.what;
        EXPECT_NE(messages.find("Non-public ctor() not found! in"), std::string::npos) << c.what << "\n" << messages;
        EXPECT_NE(messages.find("com::vettle::larkspurs::Broken"), std::string::npos)
            << c.what << ": the full class name is named";
    }
    // The counterpart that must compile: it shows that the rejections above come from the
    // constructors and not from a wrong include path or a broken header.
    std::string messages;
    EXPECT_EQ(
        Compile(
            head + "class Broken : public Singleton<Broken> { friend class SingletonCreator; Broken() {} };\n" + tail,
            messages),
        0)
        << messages;
}

TEST_F(SingletonTest, ASceneComponentIsFoundAndUsedAsItIs) {
    auto* holder = engine::GameObject::Create("Services");
    auto* placed = holder->AddComponent<SceneService>();
    EXPECT_EQ(SceneService::Instance(), placed);
    EXPECT_EQ(SceneService::initialised, 0) << "a found component is not initialised again";
    EXPECT_EQ(CountNamed("[Singleton]SceneService"), 0);
    // A persistent object would have left the active scene.
    EXPECT_EQ(holder->scene(), engine::SceneManager::GetActiveScene()) << "and not made persistent";
}

TEST_F(SingletonTest, WithoutOneAPersistentObjectIsCreatedOnceAndRecreatedAfterItsDestruction) {
    SceneService* made = SceneService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "[Singleton]SceneService");
    EXPECT_EQ(SceneService::Instance(), made);
    EXPECT_EQ(SceneService::initialised, 1);
    EXPECT_EQ(CountNamed("[Singleton]SceneService"), 1);

    engine::SceneManager::ResetToEmpty("OtherScene");
    Frames(1);
    EXPECT_EQ(SceneService::Instance(), made) << "it survives a scene change";

    // A frame passes before the next access, so the replacement is asked for in a later frame than
    // the destruction.
    engine::Object::Destroy(made->gameObject());
    Frames(1);
    SceneService* again = SceneService::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject()->IsDestroyed(), true);
    EXPECT_EQ(CountNamed("[Singleton]SceneService"), 1);
    // One initialisation for the first object and one for its replacement.
    EXPECT_EQ(SceneService::initialised, 2);
}
