#include "graphics/core/boring_command.h"

#include "common/core/cls_kalder.h"
#include "platform/core/vb_error.h"

namespace graphics {

ProgramStart boringProgramStart(const std::string& programFolder, const ProjectList& list) {
    if (list.NProject < 1 || list.ProjectName.size() < 2)
        throw plat::VbError(plat::kErrInvalidCall, "لا يوجد مشروع مفتوح");
    const std::string& name = list.ProjectName[1];
    if (!isPlainProjectName(name))
        throw plat::VbError(plat::kErrUnsafePath, "اسم المشروع '" + name + "' ليس اسما بسيطا في مجلد البيانات", list.DataDir);
    ProgramStart s;
    s.program = programFolder + "vornaboring" + ClsKalder::VersionExtension();
    s.args = {"/vorna-graphic.exe/", list.DataDir + name + ".BAU"};
    return s;
}

}  // namespace graphics
