/*
 * Checks when a room sound manager accepts a request, how loud the sound is, and when its emitter
 * goes back to the pool. Each test asks a manager for a sound and then looks at the returned
 * emitter, the manager's count and the silent output, which together show whether the sound really
 * started or ended. The room's limit decides many of the steps: with one place, a sound must end
 * or be stopped before another can start. Timed tests rely on the fixture's 0.01 s frames and on
 * the length of its clip.
 */
#include "game/room_sfx/room_sfx_manager.h"
#include "game/room_sfx/room_sfx_obj.h"
#include "game/room_sfx/room_sfx_so.h"
#include "game/room_sfx/room_sfx_types.h"

#include "engine/log/log.h"
#include "game/audio/audio_manager.h"
#include "tests/game/room_sfx/room_sfx_fixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vec3;

// The limit is the manager's default, as nothing here sets _maxSFXCount. Another id and the same
// id are both refused, and the refusals leave the first sound playing.
TEST_F(RoomSfxFixture, a_second_sound_in_a_room_with_a_limit_of_one_is_not_played) {
    RoomSFX_Obj* first = roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {1, 2, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {0, 0, 0}), nullptr);
    EXPECT_EQ(roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {0, 0, 0}), nullptr);
    EXPECT_EQ(output.playing().size(), 1u);
    EXPECT_EQ(roomA().playingCount(), 1u);
}

TEST_F(RoomSfxFixture, a_room_sound_started_while_the_effects_are_switched_off_is_silent) {
    auto& audio = world.createObject("Audio").addComponent<AudioManager>();
    RoomSFX_Obj* off = roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {});
    ASSERT_NE(off, nullptr);
    EXPECT_FLOAT_EQ(off->audioSource()->volume(), 0.f) << "the effects group starts off";
    // Frees the room's only place; without this the second request would return null because of
    // the limit.
    off->StopManuel();
    audio.SetSFXActive(true);
    RoomSFX_Obj* on = roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {});
    ASSERT_NE(on, nullptr);
    EXPECT_FLOAT_EQ(on->audioSource()->volume(), 0.8f);
}

TEST_F(RoomSfxFixture, a_room_plays_one_copy_of_an_id_up_to_its_limit) {
    // With two places, the repeated Blender is refused while one is still free, so the cause is
    // the id and not the limit. Liquid then takes the second place.
    roomA()._maxSFXCount = 2;
    ASSERT_NE(roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {}), nullptr);
    EXPECT_EQ(roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {}), nullptr) << "the same id twice";
    ASSERT_NE(roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {}), nullptr);
    EXPECT_EQ(roomA().PlaySFX_AtPos(RoomSFX_Id::Slice, {}), nullptr) << "beyond the limit";
    EXPECT_EQ(output.playing().size(), 2u);
}

TEST_F(RoomSfxFixture, a_sound_plays_at_its_record_volume_times_the_multiplier) {
    // The record's 0.8 times the multiplier 0.5 gives 0.4, both at the output and as the emitter's
    // own target.
    RoomSFX_Obj* sfx = roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {}, 0.5f);
    ASSERT_NE(sfx, nullptr);
    ASSERT_EQ(output.playing().size(), 1u);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(sfx->_curTargtVolume(), 0.4f);
}

TEST_F(RoomSfxFixture, a_sound_ends_after_its_clip_in_real_time_whatever_the_game_speed) {
    // If the end were timed in game time, the 0.35 s clip would be over after about 0.09 s of real
    // time. The checks at 0.30 s and 0.40 s lie on either side of the real end.
    world.time().timeScale = 4;
    engine::Handle<RoomSFX_Obj> sfx = roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {});
    ASSERT_TRUE(sfx);
    advance(kClipSeconds - 0.05f);
    EXPECT_EQ(roomA().playingCount(), 1u) << "4x game time must not end it early";
    EXPECT_TRUE(sfx->gameObject().activeSelf());
    advance(0.1f);
    EXPECT_EQ(roomA().playingCount(), 0u);
    EXPECT_FALSE(sfx->gameObject().activeSelf()) << "back in its pool";
    EXPECT_NE(roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {}), nullptr);
}

TEST_F(RoomSfxFixture, a_sound_stopped_early_returns_to_its_pool_and_its_id_plays_again_at_once) {
    engine::Handle<RoomSFX_Obj> first = roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {});
    ASSERT_TRUE(first);
    // On a common clock the first use would have ended at 0.35 s. It is stopped at 0.10 s, so the
    // second use runs from 0.10 s to 0.45 s. The checks at 0.40 s and 0.60 s therefore fall after
    // the first use's planned end but before the second's, and then after both.
    advance(0.1f);
    first->StopManuel();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(output.playing().empty());
    engine::Handle<RoomSFX_Obj> again = roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {});
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), first.get()) << "the pooled emitter is reused";

    // The first use's end falls inside the second use: it must not cut it short.
    advance(kClipSeconds - 0.05f);
    EXPECT_EQ(roomA().playing(RoomSFX_Id::Blender), again.get());
    EXPECT_EQ(output.playing().size(), 1u);
    advance(0.2f);
    EXPECT_EQ(roomA().playingCount(), 0u);
}

TEST_F(RoomSfxFixture, stopping_a_use_that_ended_leaves_the_next_sound_of_its_emitter_alone) {
    RoomSFX_Obj* emitter = roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {});
    ASSERT_NE(emitter, nullptr);
    // A use stands for one playing of the emitter, not for the emitter itself, so a kept copy
    // stops having any effect once that playing is over.
    const RoomSFX_Use blender = emitter->currentUse();
    EXPECT_TRUE(blender.isPlaying());
    blender.StopManuel();
    EXPECT_FALSE(blender.isPlaying());

    // A machine's stop key arrives after its emitter went on to another machine's sound.
    RoomSFX_Obj* liquid = roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {});
    ASSERT_EQ(liquid, emitter) << "the pooled emitter is reused";
    blender.StopManuel();
    EXPECT_EQ(roomA().playing(RoomSFX_Id::Liquid), liquid);
    EXPECT_EQ(output.playing().size(), 1u);
    liquid->currentUse().StopManuel();
    EXPECT_EQ(roomA().playingCount(), 0u);
}

TEST_F(RoomSfxFixture, a_sound_of_a_room_out_of_focus_plays_silently_and_fades_in_with_the_focus) {
    RoomSFX_Obj* sfx = roomB().PlaySFX_AtPos(RoomSFX_Id::Blender, {});
    ASSERT_NE(sfx, nullptr);
    EXPECT_FLOAT_EQ(sfx->audioSource()->volume(), 0.f);
    ASSERT_EQ(output.playing().size(), 1u);
    EXPECT_FLOAT_EQ(output.playing()[0].volume, 0.f);

    focusRoom(1);
    advance(0.15f);
    // Blender's full volume is 1, so these bounds only ask that the fade is under way, without
    // fixing its curve.
    EXPECT_GT(sfx->audioSource()->volume(), 0.1f);
    EXPECT_LT(sfx->audioSource()->volume(), 0.9f);
    advance(0.2f);
    EXPECT_FLOAT_EQ(sfx->audioSource()->volume(), 1.f);
}

TEST_F(RoomSfxFixture, leaving_a_room_fades_its_sounds_to_silence_and_they_run_to_their_end) {
    RoomSFX_Obj* sfx = roomA().PlaySFX_AtPos(RoomSFX_Id::Liquid, {});
    ASSERT_NE(sfx, nullptr);
    EXPECT_FLOAT_EQ(sfx->audioSource()->volume(), 0.8f);
    focusRoom(1);
    // 0.31 s lies after the end of the fade and before the clip's end at 0.35 s, the short gap in
    // which the sound is silent but still playing and still holds its place.
    advance(0.31f);
    EXPECT_FLOAT_EQ(sfx->audioSource()->volume(), 0.f);
    EXPECT_TRUE(sfx->audioSource()->isPlaying());
    EXPECT_EQ(roomA().playingCount(), 1u);
    advance(kClipSeconds);
    EXPECT_EQ(roomA().playingCount(), 0u);
}

TEST_F(RoomSfxFixture, an_id_without_a_record_is_logged_and_plays_nothing) {
    engine::LogCapture capture;
    // Cow has no record in the fixture. The Blender request at the end would be refused by the
    // limit of one if this failure had kept the place.
    EXPECT_EQ(roomA().PlaySFX_AtPos(RoomSFX_Id::Cow, {}), nullptr);
    EXPECT_TRUE(capture.contains("RoomSFX_SO of id Cow not found"));
    EXPECT_EQ(roomA().playingCount(), 0u);
    EXPECT_NE(roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {}), nullptr) << "the failed request holds no place";
}

TEST_F(RoomSfxFixture, a_reused_emitter_plays_at_its_original_pitch) {
    RoomSFX_Obj* sfx = roomA().PlaySFX_AtPos(RoomSFX_Id::Blender, {});
    ASSERT_NE(sfx, nullptr);
    sfx->audioSource()->setPitch(1.7f);
    sfx->StopManuel();
    // The pitch is back at 1 as soon as the sound is stopped, before the emitter is used again.
    EXPECT_FLOAT_EQ(sfx->audioSource()->pitch(), 1.f);
}

}  // namespace
}  // namespace game
