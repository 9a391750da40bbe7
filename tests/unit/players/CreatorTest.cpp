// PlayerCreator: character models by catalogue team and saved choice, dressing, heads, re-dressing,
// and the authored templates the creator builds from.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "Gameplay/PlayerHead.h"
#include "Match/PlayerTemplates.h"
#include "MyScripts/VisualStates.h"
#include "SavedState.h"
#include "anim/Animation.h"
#include "anim/AnimationSystem.h"
#include "anim/Animator.h"
#include "anim/PoseLibrary.h"
#include "anim/Rig.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "prefs/PlayerPrefs.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

namespace {

// Builds the player creator in a small scene and checks the players it makes: which body they get,
// how they are dressed and what survives a change of team. Most cases call CreatePlayer with a
// catalogue team and a player index, then read the result through the static helpers. Teams 0 and
// 1 get a boy or girl character model, later teams keep the template's own figure, so several
// tests use a team of each kind. The last two tests skip the creator's dressing and inspect the
// prefabs themselves.
class CreatorTest : public EngineTest {
protected:
    // Stored choices are cleared first, since a leftover one would change which model team 0 gets.
    // The content root and the animation system are in place before the creator and its templates
    // are built.
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();
        Resources::SetRoot(FC_SOURCE_CONTENT);
        AnimationSystem::Install();
        LoadScene("Creator", [this] { creator = players::BuildPlayerCreator(); });
    }
    // Clears the preferences after the engine is down, so a choice stored by one case cannot reach
    // the next test.
    void TearDown() override {
        EngineTest::TearDown();
        PlayerPrefs::DeleteAll();
    }
    static MeshRenderer* Body(Player* p) { return p->BodyMeshObject->GetComponent<MeshRenderer>(); }
    /// The character model under the player ("boy1", "girl0", ...), or null.
    static GameObject* Model(Player* p) {
        // Looks at direct children only. rfind with position 0 is a prefix test, so "boy1" matches
        // but a name with "boy" further in does not.
        for (Transform* c : p->transform->children())
            if (c->gameObject->name.rfind("boy", 0) == 0 ||
                c->gameObject->name.rfind("girl", 0) == 0)
                return c->gameObject;
        return nullptr;
    }
    // The slots are 0 outfit, 1 hands, 2 skin and 3 shoes. Tests compare colours because each
    // player wears copies of the catalogue materials, so the pointers differ.
    static Color Slot(Player* p, int slot) { return Body(p)->GetMaterial(slot)->color; }
    PlayerCreator* creator = nullptr;
};

struct ModelCase {
    const char* saved;  ///< "SelectBoyAndGril", or null for none stored
    int team;
    const char* model;  ///< name prefix of the model, or null for none
};

class CreatorModelRuleTest : public CreatorTest, public ::testing::WithParamInterface<ModelCase> {};

// The saved choice names the kind for team 0, and team 1 gets the other: with "女生" stored, team 0
// is a girl and team 1 a boy. With nothing stored, team 0 is a boy.
TEST_P(CreatorModelRuleTest, FirstTwoTeamsGetTheChosenAndTheOtherKind) {
    const ModelCase& c = GetParam();
    // A null case leaves the key absent, which tests the default rather than an empty stored
    // string.
    if (c.saved) PlayerPrefs::SetString(SavedState::SelectBoyAndGril, c.saved);
    Player* p = creator->CreatePlayer(c.team, 1);
    ASSERT_NE(p, nullptr);
    GameObject* model = Model(p);
    if (!c.model) {
        EXPECT_EQ(model, nullptr);
        EXPECT_EQ(Body(p)->mesh, creator->PlayerMesh0);
        // The template's own state player stays, so the state machine still runs.
        ASSERT_NE(p->playerAnimator, nullptr);
        EXPECT_EQ(p->playerAnimator->gameObject->name, "Figure");
        EXPECT_TRUE(p->playerAnimator->gameObject->activeInHierarchy());
        return;
    }
    ASSERT_NE(model, nullptr);
    // The digit is the player index given to CreatePlayer, here 1, so the full name is "boy1" or
    // "girl1".
    EXPECT_EQ(model->name, std::string(c.model) + "1");
    EXPECT_EQ(Body(p)->mesh, creator->PlayerMesh1);
    EXPECT_EQ(p->playerAnimator, model->GetComponent<Animator>());
    // The model's skeleton carries the head and the ball; the template's figure is put away.
    Rig* rig = model->GetComponent<Rig>();
    EXPECT_EQ(p->HeadBone, rig->Bone(RigBone::HeadBone));
    EXPECT_EQ(p->BallBone, rig->Bone(RigBone::BallBone));
    EXPECT_FALSE(p->transform->Find("Figure")->gameObject->activeSelf());
}

// Teams 2 and 9 lie beyond the first two and expect no model. Team 9 also has a choice stored,
// which shows that the choice does not matter there.
INSTANTIATE_TEST_SUITE_P(
    /* no prefix */, CreatorModelRuleTest,
    ::testing::Values(ModelCase{nullptr, 0, "boy"}, ModelCase{nullptr, 1, "girl"},
                      ModelCase{"男生", 0, "boy"}, ModelCase{"女生", 0, "girl"},
                      ModelCase{"女生", 1, "boy"}, ModelCase{nullptr, 2, nullptr},
                      ModelCase{"女生", 9, nullptr}));

TEST_F(CreatorTest, KeeperWearsTheKeeperKitAndGlovesFieldPlayersTheTeamKit) {
    // Team 0 wears a character model, 2 and 9 the template figure, so the dressing rule is checked
    // on both bodies.
    for (int team : {0, 2, 9}) {
        const TeamProperties& t = creator->Teams[size_t(team)];
        for (int i = 0; i < 3; ++i) {
            Player* p = creator->CreatePlayer(team, i);
            const PlayerProperties& r = t.Players[size_t(i)];
            // Index 0 is the goalkeeper, whose outfit and gloves come from the team. Field players
            // share the team outfit but have their own hands; skin and shoes are personal for
            // both.
            EXPECT_EQ(Slot(p, 0), (i == 0 ? t.GKOutfit : t.Outfit)->color) << team << "/" << i;
            EXPECT_EQ(Slot(p, 1), (i == 0 ? t.GKHand : r.Hand)->color) << team << "/" << i;
            EXPECT_EQ(Slot(p, 2), r.Skin->color);
            EXPECT_EQ(Slot(p, 3), r.Shoe->color);
            EXPECT_EQ(p->PlayerName, r.PlayerName);
            // Copies: dressing one player never reaches the catalogue or another player.
            EXPECT_NE(Body(p)->GetMaterial(0), t.Outfit.get());
        }
    }
}

TEST_F(CreatorTest, EveryKitPartOfTheFigureWearsTheBodySlots) {
    for (int team : {0, 5}) {
        Player* p = creator->CreatePlayer(team, 2);
        const auto& slots = Body(p)->sharedMaterials();
        int parts = 0;
        // The argument true includes inactive objects, so parts that are put away are checked as
        // well.
        for (MeshRenderer* r : p->gameObject->GetComponentsInChildren<MeshRenderer>(true)) {
            int slot = Player::BodySlotOf(r->gameObject->name);
            // A negative slot marks a renderer that is not a kit part. The body is skipped because
            // it is what the others are compared with.
            if (slot < 0 || r == Body(p)) continue;
            // Compares pointers, not colours: the parts must share the body's material, so a
            // change to it shows on all of them.
            EXPECT_EQ(r->sharedMaterials()[0], slots[size_t(slot)]) << r->gameObject->name;
            ++parts;
        }
        // Without a minimum count, the loop would pass even if no part name matched a slot.
        EXPECT_GT(parts, 12) << team;
    }
}

TEST_F(CreatorTest, HeadSitsOnTheHeadBone) {
    Player* p = creator->CreatePlayer(3, 1);
    ASSERT_NE(p->Head, nullptr);
    EXPECT_EQ(p->Head->transform->parent(), p->HeadBone);
    EXPECT_NEAR(Vec::Distance(p->Head->transform->position(), p->HeadBone->position()), 0.0f,
                1e-5f);
    // No frame has run since the player was created, so the bone still has the rotation that was
    // recorded and exact equality holds.
    EXPECT_EQ(p->HeadInitRotation, p->HeadBone->rotation());
    EXPECT_NE(p->Head->GetComponent<PlayerHead>(), nullptr);
}

TEST_F(CreatorTest, ChangePlayerRedressesButKeepsModelAndMesh) {
    Player* p = creator->CreatePlayer(0, 1);
    // Turned away from the default direction, so that the facing check below can tell a restored
    // direction from a reset one.
    p->transform->SetForward(Vec::right);
    Ref<GameObject> oldHead = p->Head;  // a handle: the raw pointer dangles once the head is gone
    GameObject* model = Model(p);
    // Turns field player 1 of team 0 into the goalkeeper of team 3. A new player of team 3 would
    // get the template figure, but an existing one keeps its model.
    creator->ChangePlayer(p, 3, 0);
    const TeamProperties& t = creator->Teams[3];
    EXPECT_EQ(Slot(p, 0), t.GKOutfit->color);
    EXPECT_EQ(Slot(p, 1), t.GKHand->color);
    EXPECT_EQ(Slot(p, 2), t.Players[0].Skin->color);
    EXPECT_EQ(Slot(p, 3), t.Players[0].Shoe->color);
    EXPECT_EQ(p->PlayerName, t.Players[0].PlayerName);
    EXPECT_NE(p->Head, oldHead.get());
    EXPECT_EQ(p->Head->transform->parent(), p->HeadBone);
    EXPECT_EQ(Model(p), model);
    EXPECT_EQ(model->name, "boy1");  // the model of slot 1 stays, even as a goalkeeper
    EXPECT_EQ(Body(p)->mesh, creator->PlayerMesh1);
    // A dot product of 0.9999 allows a turn of about 0.8 degrees.
    EXPECT_GT(Vec::Dot(p->transform->forward(), Vec::right), 0.9999f);  // facing restored
    // Destruction takes effect at the end of a frame, so the old head's handle turns null only
    // after one has run.
    Frames(1);
    EXPECT_EQ(oldHead.get(), nullptr) << "the old head is destroyed";
}

TEST_F(CreatorTest, CharacterModelsShowEveryVisualStateAndTheGirlsDiffer) {
    for (const char* kind : {"boys", "girls"})
        for (int i = 0; i < 3; ++i) {
            std::string path = std::string("Prefabs/Players/") + kind + "/" + std::to_string(i);
            const Prefab* prefab = Resources::Load<Prefab>(path);
            ASSERT_NE(prefab, nullptr) << path;
            GameObject* model = Instantiate(prefab);
            auto* animator = model->GetComponent<Animator>();
            ASSERT_NE(animator, nullptr);
            for (const FigureStateDef& s : VisualStates())
                EXPECT_TRUE(animator->HasState(s.name)) << path << " " << s.name;
            EXPECT_NE(model->GetComponent<Rig>(), nullptr);
            bool hair = false, skirt = false;
            for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
                // Hair is recognised by the object's name, the skirt by its mesh's name; a
                // renderer may have no mesh, hence the null test.
                if (r->gameObject->name == "Hair") hair = true;
                if (r->mesh && r->mesh->name == "Skirt") skirt = true;
            }
            // Equality checks both directions: girls must have hair and skirt parts, boys must
            // have neither.
            EXPECT_EQ(hair, std::string(kind) == "girls") << path;
            EXPECT_EQ(skirt, std::string(kind) == "girls") << path;
        }
}

TEST_F(CreatorTest, TemplateCarriesEveryTimingClipWithQuickKicks) {
    GameObject* go = Instantiate(creator->PlayerPrefab1);
    Player* p = go->GetComponent<Player>();
    ASSERT_NE(p->Anim, nullptr);
    for (const std::string& clip : players::RequiredPlayerClips())
        EXPECT_TRUE(p->Anim->HasClip(clip)) << clip;
    // Seconds a state lasts: clip length over the state's playback speed.
    auto seconds = [&](const char* clip, float speed) {
        // A slower playback speed makes the state last longer: a clip of 0.08 s played at 0.2
        // lasts 0.4 s, the value expected for Kick.
        return p->Anim->GetState(clip)->length / speed;
    };
    EXPECT_NEAR(seconds("Kick", 0.2f), 0.4f, 0.05f);
    EXPECT_NEAR(seconds("HardKick", 0.4f), 0.5f, 0.05f);
    EXPECT_NEAR(seconds("Header", 0.4f), 0.5f, 0.05f);
    EXPECT_NEAR(seconds("DribbleTurn", 0.2f), 0.5f, 0.05f);
    // These clips must end by themselves; a looping one would never reach its end.
    for (const char* once : {"Kick", "HardKick", "Header", "DribbleTurn"})
        EXPECT_EQ(p->Anim->GetState(once)->wrapMode, WrapMode::Once) << once;
    EXPECT_EQ(go->tag, "Player");
    EXPECT_NE(p->BallBone, nullptr);
    EXPECT_NE(p->HeadBone, nullptr);
    EXPECT_NE(p->PlayerMark, nullptr);
    EXPECT_NE(p->PlayerMarkRenderer, nullptr);
    EXPECT_NE(p->PlayerShadow, nullptr);
    // Four materials, one for each slot index that the dressing tests read.
    EXPECT_EQ(Body(p)->materialCount(), 4);
}

}  // namespace
