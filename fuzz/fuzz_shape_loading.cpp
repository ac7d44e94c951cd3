// A Path2D, PolygonHull2D or PolygonHull3D read from arbitrary bytes as the
// member "value" of a raw or vbf stream (the first byte chooses the encoding,
// float or double, and the shape). A path holds a close command before the
// read: a failed read must leave exactly that. A shape that reads is written
// again, must read back, and the copy must write the same bytes. The bytes
// lie in an exactly sized heap buffer so that the sanitizer sees any read
// outside them.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/geometry/vek_polygon_hull2d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"

namespace {

using vek_fuzz::check;

const vek::String& fieldName()
{
    static const vek::String s_name("value");
    return s_name;
}

vek::IDeserializer* makeDeserializer(bool p_vbf)
{
    if (p_vbf) {
        return new vek::VbfDeserializer();
    }
    return new vek::RawDeserializer();
}

// The shape as the member "value" of a whole stream.
template <typename S>
std::vector<uint8_t> write(bool p_vbf, const S& p_path)
{
    vek::ISerializer* serializer = p_vbf ? static_cast<vek::ISerializer*>(new vek::VbfSerializer())
                                         : static_cast<vek::ISerializer*>(new vek::RawSerializer());
    check(serializer->begin() == 1);
    bool_t flag = 0;
    if (serializer->isHeaderPassRequired()) {
        check(serializer->beginWriteHeader() == 1);
        if (serializer->beginWriteHeaderStructure(p_path.getTypeName())) {
            check(p_path.writeSerialized(serializer, 1, flag) == 1);
            serializer->endWriteHeaderStructure();
        }
        check(serializer->writeHeaderSingleVariable(fieldName(), vek::VEK_RAW_TYPE_STRUCTURE, 0, p_path.getTypeName()) ==
              1);
        serializer->endWriteHeader();
    }
    check(serializer->beginWriteSingleVariable(fieldName(), 0) == 1);
    check(p_path.writeSerialized(serializer, 0, flag) == 1);
    serializer->endWriteSingleVariable();
    std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
    check(serializer->end() == 1);
    serializer->release();
    return bytes;
}

// Reads "value" into p_path; whether the shape's reader succeeded. A stream
// without the member reads nothing.
template <typename S>
bool read(bool p_vbf, const uint8_t* p_data, size_t p_size, S& p_path)
{
    vek::IDeserializer* deserializer = makeDeserializer(p_vbf);
    bool result = false;
    bool_t exists = 0;
    if (deserializer->begin(p_data, p_size) && deserializer->beginReadSingleVariable(fieldName(), exists) &&
        exists) {
        result = p_path.readSerialized(deserializer) == 1;
        if (result) {
            deserializer->endReadSingleVariable();
        }
    }
    deserializer->end();
    deserializer->release();
    return result;
}

// Writes p_shape, reads the bytes back into a fresh shape, which must write
// the same bytes.
template <typename S>
void checkRewrite(bool p_vbf, const S& p_shape)
{
    const std::vector<uint8_t> written = write(p_vbf, p_shape);
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(written.size() > 0 ? written.size() : 1));
    if (!written.empty()) {
        std::memcpy(bytes, written.data(), written.size());
    }
    S copy;
    check(read(p_vbf, bytes, written.size(), copy));
    std::free(bytes);
    check(write(p_vbf, copy) == written);
}

template <typename T>
void runPath(bool p_vbf, const uint8_t* p_data, size_t p_size)
{
    vek::Path2D<T> path;
    path.pushBackClose();
    if (!read(p_vbf, p_data, p_size, path)) {
        check(path.getCommands()->getSize() == 1);
        check(path.getCommands()->front()->getCommandType() == vek::VEK_PATH2D_COMMAND_CLOSE);
        return;
    }
    checkRewrite(p_vbf, path);
}

template <typename S>
void runShape(bool p_vbf, const uint8_t* p_data, size_t p_size)
{
    S shape;
    if (read(p_vbf, p_data, p_size, shape)) {
        checkRewrite(p_vbf, shape);
    }
}

template <typename T>
void run(uint8_t p_choice, const uint8_t* p_data, size_t p_size)
{
    const bool vbf = (p_choice & 1) != 0;
    switch ((p_choice >> 2) & 3) {
    case 1:
        runShape<vek::PolygonHull2D<T>>(vbf, p_data, p_size);
        break;
    case 2:
        runShape<vek::PolygonHull3D<T>>(vbf, p_data, p_size);
        break;
    default:
        runPath<T>(vbf, p_data, p_size);
        break;
    }
}

// The core module, and with it the common module's registration of the
// command classes (without it every stored command would read as kind 0).
struct CoreWithCommands : vek_fuzz::QuietCore {
    CoreWithCommands()
    {
        void* arc = vek_createUnknownVariableFromName(vek::ArcPath2DCommand<double>::getClassNameStatic());
        check(arc != nullptr);
        static_cast<vek::ArcPath2DCommand<double>*>(arc)->release();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static CoreWithCommands s_core;
    if (p_size == 0) {
        return 0;
    }
    const bool isDouble = (p_data[0] & 2) != 0;
    const size_t size = p_size - 1;
    uint8_t* data = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (size > 0) {
        std::memcpy(data, p_data + 1, size);
    }
    if (isDouble) {
        run<double>(p_data[0], data, size);
    } else {
        run<float>(p_data[0], data, size);
    }
    std::free(data);
    return 0;
}
