/*
 * Makes one material, mesh slice and graphics attribute for each name, keeping the order of the
 * names so that index i means the same material everywhere. The image comes from the loader the
 * first time a file is needed and from a copied node after that. Liquid names swap the image for a
 * shader node when both shader sources load, and otherwise keep the image. A missing texture ends
 * the whole build, while a missing shader does not.
 */
#include "game/level/quorvantis_gld_level_build.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"

#include <cstdio>
#include <cstring>

namespace {

// Pairs a texture name with the file in "Shaders/" that holds its own part of the shader code.
struct Liquid {
    const char* name;
    const char* shaderFile;
};

const Liquid kLiquids[3] = {
    {"Blob01_1", "blob01_1.glsl"}, {"Blob02_1", "blob02_1.glsl"}, {"Blob03_1", "blob03_1.glsl"}};

const char* const kCommonShaderFile = "blob_common.glsl";
const char* const kSwitchName = "Swtc03_1";
const float kShaderTextureSize = 64.0f;

// Matches the whole name exactly. The result points into the constant table, so nobody has to free
// it.
const Liquid* findLiquid(const vek::String& p_name)
{
    for (const Liquid& liquid : kLiquids) {
        if (p_name == liquid.name) {
            return &liquid;
        }
    }
    return nullptr;
}

// 1 to 4 when the name is "Sky%02u" or "Sky%u" for one of them, else 0.
uint32_t skyNumberOf(const vek::String& p_name)
{
    // "Sky02" and "Sky2" both give 2, while "Sky5" gives 0.
    for (uint32_t j = 1; j <= 4; ++j) {
        char padded[16];
        char plain[16];
        std::snprintf(padded, sizeof(padded), "Sky%02u", j);
        std::snprintf(plain, sizeof(plain), "Sky%u", j);
        if (p_name == padded || p_name == plain) {
            return j;
        }
    }
    return 0;
}

// Declares the same five vertex attributes for every material. Texture coordinates have four
// components, matching the Vector4 array of the slices, of which the geometry step writes x and y.
void insertLayout(vek::IMaterial* p_material)
{
    struct Entry {
        vek::VertexAttributeFormatEnum format;
        vek::VariableTypeEnum type;
    };
    static const Entry s_entries[5] = {
        {vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT},
        {vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, vek::VEK_VARIABLE_VECTOR3_FLOAT},
        {vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT, vek::VEK_VARIABLE_VECTOR3_FLOAT},
        {vek::VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT, vek::VEK_VARIABLE_VECTOR3_FLOAT},
        {vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, vek::VEK_VARIABLE_VECTOR4_FLOAT}};
    vek::IVertexAttributesLayout* layout = p_material->getMutableVertexAttributesLayout(0);
    for (const Entry& entry : s_entries) {
        layout->insertVertexAttribute(entry.format, entry.type, 0, 1);
    }
}

// The image node of each texture file the import loaded, and where its
// texture sits in the textures list: the later materials of the same file
// share the texture and take copies of the node. One reference to each node.
class LoadedTextures {
public:
    LoadedTextures() = default;
    // The destructor releases every node, so a copied object would release the same references
    // twice.
    LoadedTextures(const LoadedTextures&) = delete;
    LoadedTextures& operator=(const LoadedTextures&) = delete;
    ~LoadedTextures()
    {
        for (size_t k = 0; k < m_nodes.getSize(); ++k) {
            m_nodes.m_data[k]->release();
        }
    }

    // A copy of the file's node after its texture is pushed to p_textures
    // again, or null when the file was not loaded before.
    vek::IImageTexture2DMaterialNode* share(const vek::String& p_fileName, vek::IArrayOfObjects* p_textures)
    {
        vek::HashMap<vek::String, uint32_t>::iterator loaded = m_files.find(p_fileName);
        if (loaded == m_files.end()) {
            return nullptr;
        }
        // One index serves both arrays: the node and its texture's position sit at the same k.
        const uint32_t k = loaded->m_second;
        vek::IObject* copy = m_nodes.m_data[k]->clone();
        vek::IImageTexture2DMaterialNode* node =
            copy != nullptr ? dynamic_cast<vek::IImageTexture2DMaterialNode*>(copy) : nullptr;
        GLD_IMPORT_ASSERT(node != NULL);
        // The material keys its nodes by GUID, so the copy must not go on using the identifier of
        // the node it was cloned from.
        node->clearGUID(0);
        // The texture is listed once more so that shared materials add an entry just as loaded
        // ones do. Names A, B, A on an empty list give textures A, B, A when the loader adds one
        // for each file.
        p_textures->pushBack(p_textures->get(m_positions.m_data[k]));
        // The caller owns this reference just as it owns one from the loader, so it can release
        // both alike.
        return node;
    }

    // The node the loader made for the file, whose texture it pushed at
    // p_position.
    void remember(const vek::String& p_fileName, vek::IImageTexture2DMaterialNode* p_node, uint32_t p_position)
    {
        const uint32_t k = uint32_t(m_nodes.getSize());
        m_nodes.pushBack(p_node);
        // The size shows whether the push took effect. If it did not, nothing is kept and the next
        // material with this file simply loads it again.
        if (m_nodes.getSize() != size_t(k) + 1) {
            return;
        }
        // Taken only once the node is in the array, so that each release in the destructor has its
        // matching reference.
        p_node->addRef();
        m_positions.pushBack(p_position);
        // If either store fails, both arrays are cut back to k and the reference is returned. The
        // arrays stay equally long and every index in the map stays valid.
        if (m_positions.getSize() != size_t(k) + 1 || !m_files.insert(p_fileName, k)) {
            m_positions.resize(k);
            m_nodes.resize(k);
            p_node->release();
        }
    }

private:
    // Maps a file name to the index that m_nodes and m_positions share.
    vek::HashMap<vek::String, uint32_t> m_files;
    vek::Array<vek::IImageTexture2DMaterialNode*> m_nodes;
    // Where each node's texture sits in the caller's textures list; entries must not be removed
    // from that list while this object is in use.
    vek::Array<uint32_t> m_positions;
};

}  // namespace

vek::String loadShaderSource(const vek::String& p_path)
{
    vek::String source;
    vek::IInputStreamFile* file = vek_createObject<vek::IInputStreamFile>();
    if (file == NULL) {
        vek_assertionFailed(VEK_MODULE_NAME, "vek::String loadShaderSource(const vek::String&)", "file != NULL");
    }
    if (file->open(p_path)) {
        const uint64_t size = file->getSize();
        vek::Array<char> bytes;
        // The bytes are used only after a complete read; any failure leaves source empty, so the
        // single test below warns for all of them.
        if (size != 0 && size < (uint64_t(1) << 31) && bytes.resize(size_t(size)) &&
            file->read(bytes.getData(), size_t(size)) == size) {
            // The length is passed because the file's bytes carry no terminating zero.
            source = vek::String(bytes.getData(), size_t(size));
        }
    }
    file->release();
    if (source.isEmpty()) {
        VEK_LOG_WARN("Unable to load liquid shader: %s", p_path.getData());
    }
    return source;
}

bool_t gldBuildMaterials(GLDLevel& p_level, const vek::Array<vek::String>& p_names, const vek::String& p_directory,
                         vek::IMeshElement3D<float>* p_mesh, vek::IArrayOfObjects* p_textures,
                         vek::IArrayOfObjects* p_materials, GLDTextureLoader p_loader)
{
    vek::String textureDirectory = p_directory;
    textureDirectory += "textures/";
    vek::String shaderDirectory = p_directory;
    shaderDirectory += "Shaders/";
    // Set before the common source is loaded, so a missing file is tried and warned about once and
    // not for every liquid.
    bool commonLoaded = false;
    vek::String commonSource;
    LoadedTextures loadedTextures;
    // -1 means that no switch material was found; if several names match, the last one wins.
    p_level.m_switchMaterial = -1;
    for (uint32_t i = 0; i < p_names.getSize(); ++i) {
        vek::String name = p_names.m_data[i];
        // A negative m_skyMaterial means the level has no sky material. The number is taken from
        // the name as it was read, before any fallback.
        if (p_level.m_skyMaterial >= 0 && i == uint32_t(p_level.m_skyMaterial)) {
            p_level.m_skyNumber = skyNumberOf(name);
        }
        // Without its own image this name becomes "END1", and everything below uses the new name.
        // It therefore shares one image with a material that is really called "END1".
        if (name == "END1_1") {
            vek::String fallbackCheck = textureDirectory;
            fallbackCheck += "END1_1.png";
            if (!vek_fileExists(fallbackCheck)) {
                name = "END1";
            }
        }
        // A slash would turn the name into a path, so the whole build stops here before a file
        // name is made from it. Materials already added stay in the lists.
        if (std::strchr(name.getData(), '/') != nullptr) {
            VEK_LOG_WARN("Texture name \"%s\" of level material %u is not a file name", name.getData(), i);
            return 0;
        }
        vek::String fileName = name;
        fileName += ".png";
        vek::IImageTexture2DMaterialNode* imageNode = loadedTextures.share(fileName, p_textures);
        if (imageNode == nullptr) {
            const uint64_t position = p_textures->getSize();
            imageNode = p_loader(textureDirectory, fileName, p_textures);
            if (imageNode == nullptr) {
                return 0;
            }
            // The position is the texture's index only if the loader added exactly one entry.
            // Otherwise the file is not remembered, and a later material loads it again.
            if (p_textures->getSize() == position + 1) {
                loadedTextures.remember(fileName, imageNode, uint32_t(position));
            }
        }
        imageNode->setTexCoordIndex(0);
        vek::IMaterialNode* textureNode = imageNode;
        if (const Liquid* liquid = findLiquid(name)) {
            // Recorded even if no shader can be made; m_shaderMaterials below lists only the
            // liquids that did get one.
            p_level.m_liquidMaterials.pushBack(i);
            if (!commonLoaded) {
                commonLoaded = true;
                vek::String commonPath = shaderDirectory;
                commonPath += kCommonShaderFile;
                commonSource = loadShaderSource(commonPath);
            }
            if (!commonSource.isEmpty()) {
                vek::String ownPath = shaderDirectory;
                ownPath += liquid->shaderFile;
                vek::String own = loadShaderSource(ownPath);
                if (!own.isEmpty()) {
                    vek::IShaderProgramTexture2DMaterialNode* shader =
                        vek_createObject<vek::IShaderProgramTexture2DMaterialNode>();
                    GLD_IMPORT_ASSERT(shader != NULL);
                    // Keeps the first line of the common code from joining the last line of the
                    // liquid's own code, which might be a comment or lack a line end.
                    own += "\n";
                    own += commonSource;
                    shader->setShaderCode(own);
                    shader->setMainFunction(vek::String("mainImage"));
                    shader->setTextureSize(vek::RectSize<float>(kShaderTextureSize, kShaderTextureSize));
                    // The shader takes the image's place, so the image reference is given up here
                    // and imageNode must not be used afterwards. The texture itself stays in
                    // p_textures.
                    imageNode->release();
                    p_level.m_shaderMaterials.pushBack(i);
                    textureNode = shader;
                }
            }
        } else if (name == kSwitchName) {
            p_level.m_switchMaterial = int16_t(i);
        }

        vek::IMaterial* meshMaterial = vek_createObject<vek::IMaterial>();
        GLD_IMPORT_ASSERT(meshMaterial != NULL);
        vek::IVector4MaterialNode* vec4MaterialNode = vek_createObject<vek::IVector4MaterialNode>();
        GLD_IMPORT_ASSERT(vec4MaterialNode != NULL);
        // White ambient in every channel; the image or shader supplies only the diffuse part.
        vec4MaterialNode->getMutableValue().staticValue = vek::Vector4<float>(1.0f, 1.0f, 1.0f, 1.0f);
        vek::IHashMapOfObjects<GUID_t>* nodes = meshMaterial->getMutableNodes(0);
        // Both nodes go into the material's map first, since the lighting stage below refers to
        // them by GUID.
        nodes->pushBack(vec4MaterialNode->getGUID(), vec4MaterialNode, nullptr);
        nodes->pushBack(textureNode->getGUID(), textureNode, nullptr);
        vek::ILightingMaterialStage* lighting = meshMaterial->getMutableLightingStage(0);
        lighting->getMutableAmbient().setObjectAndOutput(vec4MaterialNode, vec4MaterialNode->getGUID(), 0);
        lighting->getMutableDiffuse().setObjectAndOutput(textureNode, textureNode->getGUID(), 0);
        lighting->setEnabled(1);
        insertLayout(meshMaterial);
        p_materials->pushBack(meshMaterial);

        vek::IMeshSlice3D<float>* meshSlice3D = vek_createObject<vek::IMeshSlice3D<float>>();
        GLD_IMPORT_ASSERT(meshSlice3D != NULL);
        vek::IMeshGraphicsAttribute* meshGraphicsAttribute = vek_createObject<vek::IMeshGraphicsAttribute>();
        GLD_IMPORT_ASSERT(meshGraphicsAttribute != NULL);
        // Normals are not generated because gldBuildLevelGeometry writes one for each vertex.
        meshGraphicsAttribute->setGenerateNormals(0);
        meshGraphicsAttribute->setNormalsAngle(90.0f);
        // Only the GUID is given, with a null object, so the material itself is held by
        // p_materials.
        meshGraphicsAttribute->getMutableMaterial().setObject(nullptr, meshMaterial->getGUID());
        const vek::IArrayOfObjects* attributes = p_mesh->getGraphicsAttributes();
        // The attribute count before the insertion is the next free index; a list that does not
        // exist yet counts as zero.
        const uint32_t index = attributes != nullptr ? uint32_t(attributes->getSize()) : 0u;
        p_mesh->setGraphicsAttribute(index, meshGraphicsAttribute);
        meshSlice3D->setGraphicsAttributeID(index);
        // Pushed even if no quad will use the material, since skipping one would shift the index
        // of every later slice.
        p_mesh->getMutableSlices(0)->pushBack(meshSlice3D);

        meshGraphicsAttribute->release();
        meshSlice3D->release();
        meshMaterial->release();
        vec4MaterialNode->release();
        // Releases the image node or the shader that replaced it, whichever the material ended up
        // with.
        textureNode->release();
    }
    return 1;
}
