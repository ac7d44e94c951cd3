/*
 * Imports a level either from a packed file or from bytes that are already unpacked. A file is
 * read whole, its prefix is skipped and the rest is unpacked into memory; both routes then meet in
 * readAndBuild, which reads the tables in stream order and builds materials and geometry from
 * them. The texture loader and the material budget are shared by all imports, whichever level
 * object runs them.
 */
#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/level/quorvantis_gld_level_build.h"
#include "game/level/quorvantis_gld_level_reader.h"
#include "game/loaders/quorvantis_texture_loader.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_i_output_stream_memory.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"

#include <cstring>

namespace {

// Null selects createTextureMaterialNodeFromFile, both here and when an import picks its loader.
GLDTextureLoader s_textureLoader = nullptr;
uint32_t s_materialBudget = GLD_LEVEL_MATERIAL_BUDGET;

// The file's bytes; false (warned when the file is too short) when it
// cannot be read whole.
bool readWholeFile(const vek::String& p_path, vek::Array<unsigned char>& p_bytes)
{
    vek::IInputStreamFile* inputFile = vek_createObject<vek::IInputStreamFile>();
    GLD_IMPORT_ASSERT(inputFile != NULL);
    bool read = false;
    if (inputFile->open(p_path)) {
        const uint64_t size = inputFile->getSize();
        // Guarantees that importFromFile can subtract the prefix size without wrapping below zero.
        // A file of exactly the prefix size passes and leaves no packed bytes.
        if (size < GLD_PREFIX_SIZE) {
            VEK_LOG_WARN("Level file %s is shorter than its %u-byte prefix", p_path.getData(),
                         uint32_t(GLD_PREFIX_SIZE));
        } else {
            // The tests run left to right, so the size is known to fit 32 bits before the array is
            // sized, and the array is sized before it is read into.
            read = size < (uint64_t(1) << 32) && p_bytes.resize(size_t(size)) &&
                   inputFile->read(p_bytes.getData(), size_t(size)) == size;
            if (!read) {
                VEK_LOG_WARN("Level file %s could not be read whole", p_path.getData());
            }
        }
    }
    // Reached on every path, including a failed open, which returns false without a warning from
    // this function.
    inputFile->release();
    return read;
}

}  // namespace

GLDTextureLoader GLDLevel::setTextureLoader(GLDTextureLoader p_loader)
{
    // Returns the loader actually in effect, never null, so a caller can pass the result back
    // later to restore it.
    GLDTextureLoader previous = s_textureLoader != nullptr ? s_textureLoader : &createTextureMaterialNodeFromFile;
    s_textureLoader = p_loader;
    return previous;
}

uint32_t GLDLevel::setMaterialBudget(uint32_t p_budget)
{
    const uint32_t previous = s_materialBudget;
    s_materialBudget = p_budget;
    return previous;
}

bool_t GLDLevel::importFromFile(const vek::String& p_path, vek::IArrayOfObjects* p_textures,
                                vek::IArrayOfObjects* p_materials)
{
    // Runs before anything can fail, so it has taken effect even when the file cannot be read.
    release_This();
    vek::Array<unsigned char> fileBytes;
    if (!readWholeFile(p_path, fileBytes)) {
        return 0;
    }
    vek::IInputStreamMemory* inputMemory = vek_createObject<vek::IInputStreamMemory>();
    GLD_IMPORT_ASSERT(inputMemory != NULL);
    vek::IOutputStreamMemory* outputMemory = vek_createObject<vek::IOutputStreamMemory>();
    GLD_IMPORT_ASSERT(outputMemory != NULL);
    vek::Array<unsigned char> levelData;
    // The stream writes into levelData through this pointer, so the array must outlive it.
    outputMemory->open(&levelData);
    gldUnpack(fileBytes.getData() + GLD_PREFIX_SIZE, fileBytes.getSize() - GLD_PREFIX_SIZE, outputMemory);
    // Must come before levelData is opened for input and its size is taken, so that all unpacked
    // bytes are in the array.
    outputMemory->flush();
    outputMemory->release();
    fileBytes.clear();
    inputMemory->open(&levelData);

    const bool_t result = readAndBuild(p_path, inputMemory, levelData.getSize(), p_textures, p_materials);
    inputMemory->release();
    return result;
}

bool_t GLDLevel::importFromLevelData(const vek::String& p_path, const uint8_t* p_data, size_t p_size,
                                     vek::IArrayOfObjects* p_textures, vek::IArrayOfObjects* p_materials)
{
    release_This();
    vek::Array<unsigned char> levelData;
    // Empty input may come with a null pointer: the copy is skipped and readAndBuild gets a size
    // of zero.
    if (p_size != 0) {
        if (p_data == nullptr || !levelData.resize(p_size)) {
            return 0;
        }
        std::memcpy(levelData.getData(), p_data, p_size);
    }
    // From here the route is the same as for a file, with p_path still needed to find the textures
    // and shaders beside the level.
    vek::IInputStreamMemory* inputMemory = vek_createObject<vek::IInputStreamMemory>();
    GLD_IMPORT_ASSERT(inputMemory != NULL);
    inputMemory->open(&levelData);
    const bool_t result = readAndBuild(p_path, inputMemory, levelData.getSize(), p_textures, p_materials);
    inputMemory->release();
    return result;
}

bool_t GLDLevel::readAndBuild(const vek::String& p_path, vek::IInputStream* p_data, size_t p_size,
                              vek::IArrayOfObjects* p_textures, vek::IArrayOfObjects* p_materials)
{
    GLDLevelDataReader reader(p_data, p_size, p_path);
    const vek::String directory = vek_getDirectoryFromPath(p_path);
    bool_t magic = 0;
    // Two separate failures end here: the magic could not be read, or it was read and did not
    // match. Neither creates a stage.
    if (!reader.readMagic(magic) || !magic) {
        return 0;
    }
    m_gridStage3D = vek_createObject<vek::IGridSceneStage3D<float>>();
    GLD_IMPORT_ASSERT(m_gridStage3D != NULL);
    vek::IMeshElement3D<float>* mesh = m_gridStage3D->getMutableGraphicsAspect(0);
    mesh->setName(vek::String("ImportedMap"));
    mesh->setVisible(1);

    // The calls consume one stream, so their order is the order of the tables. The first failure
    // stops the chain and no later table is read.
    if (!reader.readHeaderRest() || !reader.readBlocks(*this) || !reader.readSides(*this) ||
        !reader.readEffects(*this)) {
        return 0;
    }
    // Waits until both the blocks and the effects have been read, as it works on the level's
    // tables and takes nothing from the stream.
    GLDLevelDataReader::resolveBlockEffects(*this);
    vek::Array<vek::String> names;
    if (!reader.readGrid(*this) || !reader.readMaterialNames(names, s_materialBudget)) {
        return 0;
    }
    const GLDTextureLoader loader = s_textureLoader != nullptr ? s_textureLoader : &createTextureMaterialNodeFromFile;
    // Creates the slices that the geometry step counts and fills, so it must succeed before
    // gldBuildLevelGeometry runs.
    if (!gldBuildMaterials(*this, names, directory, mesh, p_textures, p_materials, loader)) {
        return 0;
    }
    if (!reader.readObjectKindNames(*this) || !reader.readObjects(*this)) {
        return 0;
    }
    return gldBuildLevelGeometry(*this, p_textures);
}
