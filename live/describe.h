// What the build wrote of each demo and effect (NAME.demo, NAME.files), read strictly.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// What NAME.demo, written by the build, says of a demo.
struct LIV_DemoFile {
    std::string name, table, root, music, sync;
    float beatsPerMinute;
    int32_t rowsPerBeat, width, height; // 0: the defaults
    std::vector<std::pair<std::string, std::string>> parts; // name, source
};

// Reads a demo's description: false, with "FILE:LINE: what is wrong", for anything the build
// would not have written. A copy with Windows' line ends reads the same.
bool LIV_ReadDemoFile(const std::string &path, LIV_DemoFile *demo, std::string *why);

// What NAME.files, written by the build beside a program's table of files, says of it: the
// effect's source, the folder its files' names are relative to (its add_effect line's), each
// DATA item and each file built in, all whole paths.
struct LIV_EffectFile {
    std::string path; // the description's own
    std::string name, source, root;
    std::vector<std::string> data, files;
};

// Reads an effect's description, as LIV_ReadDemoFile reads a demo's.
bool LIV_ReadEffectFile(const std::string &path, LIV_EffectFile *effect, std::string *why);

// The description the build wrote for the effect in source (LIV_Tools().data): the one that names
// it, else (unless exactly) one whose source has its file name (a copy of an effect, edited
// elsewhere). False for none; one that cannot be read is said once and passed over.
bool LIV_Describe(const std::string &source, LIV_EffectFile *found, bool exactly = false);

// What the live host is given to run, found: a demo or an effect by the name its add_demo or
// add_effect line gave it, from the descriptions the build wrote in data (NAME.demo, else
// NAME.files' source), else a path (an effect's source, or a NAME.demo). False, with what to do,
// for none of them or a description that cannot be read.
struct LIV_Target {
    std::string path; // whole
    bool demo;
};
bool LIV_FindTarget(const std::string &given, const std::string &data, LIV_Target *found,
                    std::string *why);

// Where the track files of base go under root, when the effect's DATA does not carry that folder
// (its program built would not play them): a word for the user saying so and what to do; "" when
// it does.
std::string LIV_Uncarried(const LIV_EffectFile &effect, const std::string &root,
                          const std::string &base);
