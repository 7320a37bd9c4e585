#pragma once
// Damage to the game's data that no amount of playing on can make good: `play` refuses to start
// on it (one line, a non-zero exit) and `check-data` reports it along with everything else.
// - the build list: missing, a scene of it missing or not parsing, fewer scenes than the SDK
//   scene, the start scene and one level; a level scene without any object;
// - an asset record under Tandemo/ that does not parse;
// - the Cash resource record missing or there more than once;
// - a file of the assets folder that is a link leading out of it.
// Each problem is one error line naming the file, as every data problem is.
// check-data adds the checks that only cost time or whose misses the game logs and plays on:
// every sprite must decode; every room record has its levels, prices and upgrade steps.

// Reports and counts the damage above. check-data, which reads every file anyway, passes false
// so that a file that does not parse is reported once, by its own reader.
int countStructuralDamage(bool reportUnparsableFiles = true);
int countUndecodableSprites();
int countEmptyRoomTables();
