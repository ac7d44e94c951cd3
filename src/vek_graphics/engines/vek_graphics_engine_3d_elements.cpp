// Drawing one unfolded element of a 3D scene: primitive shapes through a
// mesh slice the engine builds and keeps per element, mesh elements through
// their own slices, skinned to a skeleton of element nodes when they have
// one.
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"

#include <cmath>

namespace vek {

namespace {

// Turns one unfolded record of a 3D scene into draw commands. drawElement checks visibility and
// sends mesh elements to drawMeshElement and other shape elements to drawPrimitiveElement; both
// bring the attribute's material up to date, renew device buffers where needed and end in
// drawSlice. A skinned mesh first uploads one bone matrix per skeleton node and draws with an
// attribute whose vertex layout has bone formats. While m_flatRecords is capturing, the mesh path
// also notes its draws there, or refuses the record when it cannot be kept. Two tables last
// between calls: primitive slices by element and skinned device materials by source material.
typedef HashMap<const IElement3D<float>*, Matrix4x4<float>> PoseMap;

// Visible by the element's own state outside instances, by the record's
// flag inside them.
bool isRecordVisible(IElement3D<float>* p_element, const UnfoldedElement3DMetadata<float>& p_record)
{
    // Inside an instance the element itself is shared, so its own state cannot tell whether this
    // occurrence shows; the record's flag decides alone.
    if (p_record.m_pose != nullptr) {
        return p_record.m_visible != 0;
    }
    ElementReserved* reserved = p_element->getElementReserved();
    return reserved != nullptr && reserved->isEffectivelyVisible();
}

// The node's world matrix from the poses (when given) or its private part.
const Matrix4x4<float>* worldMatrixOf(IElement3D<float>* p_node, const PoseMap* p_poses)
{
    // When poses are given, a node missing from them yields null and does not fall back to its own
    // matrix, which would mix the instance's pose with the element's.
    if (p_poses != nullptr) {
        auto it = p_poses->find(p_node);
        return it != p_poses->end() ? &it->m_second : nullptr;
    }
    Element3DReserved<float>* part = p_node->getElement3DReserved();
    return part != nullptr ? &part->getWorldMatrix() : nullptr;
}

// The box passed with a draw for the shadow passes, or null.
const Box<float>* shadowBounds(IElement3D<float>* p_element, uint32_t p_shadowMapSize)
{
    // Without a shadow map the box has no use, so the bounding box update is skipped as well.
    if (p_shadowMapSize == 0) {
        return nullptr;
    }
    p_element->updateBoundingBox();
    // The result points at the element's own box, not at a copy, and a captured draw stores that
    // same pointer. A box without its eight corners counts as having no bounds.
    return p_element->getBoundingBoxCorners().getSize() == 8 ? &p_element->getBoundingBox() : nullptr;
}

// True only when weight, index and total are all present. A layout with just one or two of them
// still needs a skinned variant; a null layout gives false.
bool layoutHasBoneFormats(const IVertexAttributesLayout* p_layout)
{
    if (p_layout == nullptr) {
        return false;
    }
    bool weight = false;
    bool index = false;
    bool total = false;
    const VertexAttributesMap& attributes = p_layout->getVertexAttributes();
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        weight = weight || it->m_value.format == VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT;
        index = index || it->m_value.format == VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX;
        total = total || it->m_value.format == VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL;
    }
    return weight && index && total;
}

bool layoutHasFormat(const VertexAttributesMap& p_attributes, int32_t p_format)
{
    for (auto it = p_attributes.begin(); it != p_attributes.end(); ++it) {
        if (it->m_value.format == p_format) {
            return true;
        }
    }
    return false;
}

// A zero vector comes back unchanged, which avoids a division by zero.
Vector3<float> normalized(const Vector3<float>& p_vector)
{
    const float length = p_vector.getLength();
    return length > 0.0f ? p_vector / length : p_vector;
}

// p_capture (null but while capturing) takes the draw with p_uniforms.
void drawSlice(IGraphicsContext* p_context, IMeshSlice3D<float>* p_slice, const UnfoldedElement3DMetadata<float>& p_record,
               IMaterialGraphicsAttribute* p_attribute, IDeviceStorageBuffer* p_storage, const Box<float>* p_bounds,
               FlatDrawRecords3D* p_capture = nullptr, IUniformBuffer* p_uniforms = nullptr)
{
    IDeviceVertexBuffer* vertexBuffer = p_slice->getDeviceVertexBuffer(0);
    IDeviceIndexBuffer* indexBuffer = p_slice->getDeviceIndexBuffer(0);
    // A slice lacks buffers when they were never built or when drawMeshElement cleared them after
    // a failed rebuild. It is then neither drawn nor captured.
    if (vertexBuffer == nullptr || indexBuffer == nullptr) {
        return;
    }
    const uint32_t indexCount = indexBuffer->getIndexCount();
    if (p_capture != nullptr) {
        p_capture->addDraw(FlatDraw3D{vertexBuffer, indexBuffer, indexCount, p_attribute, p_bounds});
        if (p_uniforms != nullptr) {
            p_capture->checkUniforms(p_uniforms);
        }
    }
    p_context->cmdDraw3DVertexBuffer(vertexBuffer, indexBuffer, 0, indexCount, &p_record.m_matrix,
                                     p_attribute, nullptr, p_storage, p_bounds);
    // The clear is recorded after the draw, so it affects what is drawn later in the layer and not
    // this slice. It is limited to the record's rectangle.
    if (p_record.m_clearDepthBuffer) {
        p_context->cmdDraw3DClearDepthBuffer(p_record.m_clearDepthRect, 1.0f);
    }
}

}  // namespace

void GraphicsEngine3D::drawElement(IElement3D<float>* p_element, const UnfoldedElement3DMetadata<float>& p_record,
                                   IElement3D<float>* p_parentInstance)
{
    (void)p_parentInstance;
    const bool visible = isRecordVisible(p_element, p_record);
    if (m_flatRecords.isCapturing()) {
        // A record in an instance that is hidden now has no draws to keep.
        m_flatRecords.setRecordVisible(visible);
        // The element is watched before the visibility test returns, so a hidden element is
        // watched too.
        m_flatRecords.watch(p_element);
        if (!visible && p_record.m_pose != nullptr) {
            m_flatRecords.refuseRecord();
        }
    }
    if (!visible) {
        // The capture calls above have to come before this return, or a hidden record would leave
        // no trace in the flat records.
        return;
    }
    // A mesh element is no shape element: its exact class is tested first,
    // as it is the cheaper test and the common case.
    if (p_element->getClassGUID() == VEK_MESH_ELEMENT_3D_CLASS_GUID) {
        drawMeshElement(p_element, p_record);
        return;
    }
    if (p_element->findClassGUID(IShapeElement3D<float>::getClassGUIDStatic())) {
        // Primitives are not kept flat: drawPrimitiveElement has to run on every pass to mark its
        // slice as used and to compare the shape's change counter.
        m_flatRecords.refuseRecord();
        IShapeElement3D<float>* shape = m_shapeCasts.cast(p_element);
        if (shape != nullptr) {
            drawPrimitiveElement(shape, p_record);
        }
    }
}

// Works in two stages: first the skeleton, if there is one, becomes a storage buffer of bone
// matrices; then each slice gets its attribute, an up-to-date material and buffers before it is
// drawn. A skeleton failure ends the whole call, while a slice failure skips only that slice.
void GraphicsEngine3D::drawMeshElement(IElement3D<float>* p_element, const UnfoldedElement3DMetadata<float>& p_record)
{
    IMeshElement3D<float>* mesh = m_meshCasts.cast(p_element);
    if (mesh == nullptr || m_graphicsContext == nullptr) {
        return;
    }
    const PoseMap* poses = p_record.m_pose != nullptr ? &p_record.m_pose->m_matrices : nullptr;
    FlatDrawRecords3D* capture = m_flatRecords.isCapturing() ? &m_flatRecords : nullptr;

    // The skeleton's root is the nearest ancestor with the root node's GUID.
    IElement3D<float>* root = nullptr;
    const GUID_t rootGUID = mesh->getSkeletonRootNode().getGUID();
    // A default GUID means the mesh names no skeleton. If a GUID is set but no ancestor has it,
    // root stays null and the mesh is drawn unskinned.
    if (rootGUID != GUID_t()) {
        if (capture != nullptr) {
            capture->refuseRecord();
        }
        // The search starts from the top-level interface when that is a tree node, otherwise from
        // the mesh's own tree node base.
        ITreeNodeListOfObjects* self = dynamic_cast<ITreeNodeListOfObjects*>(mesh->getTopLevelInterface());
        if (self == nullptr) {
            self = static_cast<IElement3D<float>*>(mesh);
        }
        ITreeNodeListOfObjects* node = self->findParent(rootGUID);
        root = node != nullptr ? dynamic_cast<IElement3D<float>*>(node) : nullptr;
        // The node found comes with a reference to give back. When it is not a 3D element it is
        // released here; otherwise root carries the reference, and each later way out must release
        // it.
        if (root == nullptr && node != nullptr) {
            node->release();
        }
    }

    const Box<float>* bounds = nullptr;
    IDeviceStorageBuffer* storage = nullptr;
    if (root == nullptr) {
        bounds = shadowBounds(p_element, m_settings.shadowMapSize);
    } else {
        const Matrix4x4<float>* meshWorld = worldMatrixOf(p_element, poses);
        if (meshWorld == nullptr) {
            // The mesh's stored buffer belongs to its own pose. An instance draws with other
            // matrices, so it leaves that buffer alone, here and after the bone matrices are
            // built.
            if (poses == nullptr) {
                mesh->setDeviceStorageBuffer(nullptr);
            }
            root->release();
            return;
        }
        // Inversion works in place, so it is done on a copy; meshWorld points at the element's or
        // the pose's live matrix.
        Matrix4x4<float> meshWorldInverse = *meshWorld;
        meshWorldInverse.invert();
        HashMap<GUID_t, const IBoneBinding3D<float>*> bindings;
        const IListOfObjects* bindingList = mesh->getBoneBindings();
        if (bindingList != nullptr) {
            for (IListOfObjects::const_iterator it = bindingList->begin(); it != bindingList->end(); ++it) {
                const IBoneBinding3D<float>* binding = *it != nullptr ? dynamic_cast<IBoneBinding3D<float>*>(*it) : nullptr;
                if (binding != nullptr) {
                    // The map holds plain pointers without references. That suffices because it
                    // lives only for this call, while the mesh's list holds the bindings.
                    bindings.insert(binding->getNodeRef().getGUID(), binding);
                }
            }
        }
        Array<Matrix4x4<float>> matrices;
        // When collection fails, the matrices gathered so far are not uploaded and storage stays
        // null, which ends the call below without drawing.
        if (collectBoneMatrices(root, meshWorldInverse, bindings, matrices, poses)) {
            storage = m_graphicsContext->createDeviceStorageBuffer(matrices.getSize() * sizeof(Matrix4x4<float>),
                                                                   matrices.getData());
        }
        if (poses == nullptr) {
            // A null storage is stored too, so a failed frame does not leave the previous frame's
            // buffer on the mesh.
            mesh->setDeviceStorageBuffer(storage);
        }
        if (storage == nullptr) {
            root->release();
            return;
        }
    }

    const IArrayOfObjects* slices = mesh->getSlices();
    // The element's graphics attributes by index (what getGraphicsAttribute
    // reads), cast through the engine's table.
    IArrayOfObjects* attributes = mesh->getGraphicsAttributes();
    const PolygonHull3D<float>* hull = mesh->getPolygonHull3D();
    const uint64_t sliceCount = slices != nullptr ? slices->getSize() : 0;
    // Arrays another holder shares change without the element's signal.
    if (capture != nullptr && ((slices != nullptr && slices->getReferenceCount() != 0) ||
                               (attributes != nullptr && attributes->getReferenceCount() != 0))) {
        capture->refuseRecord();
    }
    for (uint64_t index = 0; index < sliceCount; ++index) {
        IObject* entry = const_cast<IArrayOfObjects*>(slices)->get(static_cast<uint32_t>(index));
        if (entry == nullptr || entry->getClassGUID() != VEK_MESH_SLICE_3D_CLASS_GUID) {
            continue;
        }
        IMeshSlice3D<float>* slice = m_sliceCasts.cast(entry);
        if (capture != nullptr) {
            capture->watch(entry);
        }
        // The slice names its attribute by index into the mesh's attribute array, so several
        // slices can share one attribute.
        IObject* graphics =
            slice != nullptr && attributes != nullptr ? attributes->get(slice->getGraphicsAttributeID()) : nullptr;
        if (graphics == nullptr || graphics->getClassGUID() != VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID) {
            continue;
        }
        IMeshGraphicsAttribute* attribute = m_meshAttributeCasts.cast(graphics);
        if (attribute == nullptr) {
            continue;
        }
        if (!m_skinnedDeviceMaterials.isEmpty()) {
            // This tests the device material's changed flag, so it runs before the material update
            // below. A variant cloned from the earlier state is dropped and can be built anew by
            // getSkinnedMaterialAttribute.
            dropChangedSkinnedMaterial(attribute->getMutableDeviceMaterial(0));
        }
        if (!updateMaterialAssociatedToAttribute(attribute, "meshSlice")) {
            if (capture != nullptr) {
                capture->refuseRecord();
            }
            continue;
        }
        IUniformBuffer* uniforms = nullptr;
        if (capture != nullptr && !captureAttribute(attribute, &uniforms)) {
            capture->refuseRecord();
        }
        // A skinned slice draws with its own attribute (one reference, given
        // back after the draw); an unskinned one with the element's, which
        // the element holds meanwhile.
        IMaterialGraphicsAttribute* skinned = root != nullptr ? getSkinnedMaterialAttribute(attribute) : nullptr;
        IMaterialGraphicsAttribute* drawn = root != nullptr ? skinned : attribute;
        // Null here means that no skinned variant could be made. The slice is skipped, and there
        // is no reference to give back.
        if (drawn == nullptr) {
            continue;
        }
        // The buffers follow the layout of the attribute actually drawn, so a skinned slice gets
        // its bone data. A changed slice without a hull cannot be rebuilt and is drawn with the
        // buffers it has.
        if (slice->isChanged() && hull != nullptr) {
            IMeshGraphicsAttribute* meshDrawn = dynamic_cast<IMeshGraphicsAttribute*>(drawn);
            if (meshDrawn == nullptr || !updateVertexBuffer(*hull, slice, meshDrawn)) {
                VEK_LOG_WARN("Unable to calculate the vertex buffer for mesh slice 3D:%p with attribute:%p",
                             static_cast<void*>(slice), static_cast<void*>(drawn));
                // Both buffers are cleared so that stale geometry is not drawn. The changed flag
                // stays set, so the next draw through the element tries the rebuild again.
                slice->setDeviceVertexBuffer(nullptr);
                slice->setDeviceIndexBuffer(nullptr);
                vek_releaseCountedReference(skinned);
                if (capture != nullptr) {
                    capture->refuseRecord();
                }
                continue;
            }
            slice->setChanged(0);
        }
        drawSlice(m_graphicsContext, slice, p_record, drawn, storage, bounds, capture, uniforms);
        vek_releaseCountedReference(skinned);
    }
    // Gives back the references from createDeviceStorageBuffer and findParent; both are null for
    // an unskinned mesh.
    vek_releaseCountedReference(storage);
    vek_releaseCountedReference(root);
}

// Each 3D node takes one slot, bound or not, so a bone's index is its position in the walk. A root
// with children A and B, where A has a child C, fills slots 0 to 3 as root, A, C, B. On failure
// p_matrices keeps what was appended, so the caller must discard it.
bool_t GraphicsEngine3D::collectBoneMatrices(IElement3D<float>* p_node, const Matrix4x4<float>& p_meshWorldInverse,
                                             const HashMap<GUID_t, const IBoneBinding3D<float>*>& p_bindings,
                                             Array<Matrix4x4<float>>& p_matrices, const PoseMap* p_instancePoses)
{
    if (p_instancePoses != nullptr && p_instancePoses->isEmpty()) {
        return 0;
    }
    const Matrix4x4<float>* world = worldMatrixOf(p_node, p_instancePoses);
    if (world == nullptr) {
        return 0;
    }
    // Takes the node's space into the mesh's own space: a node whose world matrix equals the
    // mesh's gives the identity. A binding then adds its offset matrix on the right.
    Matrix4x4<float> matrix = p_meshWorldInverse * *world;
    auto binding = p_bindings.find(p_node->getGUID());
    if (binding != p_bindings.end()) {
        matrix = matrix * binding->m_second->getOffsetMatrix();
    }
    p_matrices.pushBack(matrix);
    IListOfObjects* children = p_node->getNodes();
    if (children == nullptr) {
        return 1;
    }
    for (IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
        IElement3D<float>* child = *it != nullptr ? dynamic_cast<IElement3D<float>*>(*it) : nullptr;
        // A child that is not a 3D element is passed over with its whole subtree and takes no
        // slot. A failure in a real child stops the entire walk, since a gap would shift the later
        // indices.
        if (child != nullptr && !collectBoneMatrices(child, p_meshWorldInverse, p_bindings, p_matrices, p_instancePoses)) {
            return 0;
        }
    }
    return 1;
}

// Either returns the attribute itself, when its material already has the bone formats, or a fresh
// clone that uses a skinned variant of the device material. The variant is kept in
// m_skinnedDeviceMaterials, but the attribute clone is made anew on each call.
IMaterialGraphicsAttribute* GraphicsEngine3D::getSkinnedMaterialAttribute(IMeshGraphicsAttribute* p_attribute)
{
    IDeviceMaterial* device = p_attribute->getMutableDeviceMaterial(0);
    IMaterial* material = device != nullptr ? device->getMaterial(0) : nullptr;
    if (material == nullptr) {
        return nullptr;
    }
    if (layoutHasBoneFormats(material->getVertexAttributesLayout())) {
        // The extra reference lets the caller release the result in the same way in both cases.
        p_attribute->addRef();
        return p_attribute;
    }
    IDeviceMaterial* variant = nullptr;
    auto known = m_skinnedDeviceMaterials.find(device);
    if (known != m_skinnedDeviceMaterials.end()) {
        variant = known->m_second;
    } else {
        IMaterial* clone = dynamic_cast<IMaterial*>(material->clone());
        if (clone == nullptr) {
            return nullptr;
        }
        IVertexAttributesLayout* layout = clone->getMutableVertexAttributesLayout(0);
        // An empty layout is first given position and texture coordinates; otherwise the bone
        // formats added below would be its only attributes.
        if (layout->getVertexAttributes().isEmpty()) {
            layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
            layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 0, 1);
            layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT, 0, 1);
        }
        const struct {
            VertexAttributeFormatEnum m_format;
            VariableTypeEnum m_type;
        } bones[] = {{VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT, VEK_VARIABLE_VECTOR4_FLOAT},
                     {VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX, VEK_VARIABLE_VECTOR4_UINT32},
                     {VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL, VEK_VARIABLE_UINT32}};
        for (const auto& bone : bones) {
            // Only missing formats are added: a layout that already has the weight gains just
            // index and total.
            if (!layoutHasFormat(layout->getVertexAttributes(), bone.m_format)) {
                layout->insertVertexAttribute(bone.m_format, bone.m_type, 0, 1);
            }
        }
        clone->relocateMaterialNodes();
        updateTexturesAssociatedToMaterial(clone);
        variant = m_graphicsContext != nullptr
                      ? m_graphicsContext->createDeviceMaterial(clone, m_resourcesHandler != nullptr
                                                                           ? m_resourcesHandler->getDeviceTextures()
                                                                           : nullptr)
                      : nullptr;
        clone->release();
        if (variant == nullptr) {
            return nullptr;
        }
        // The table takes over the new variant's reference and adds one for the key. Holding the
        // key keeps its address from being reused by another material while the entry exists.
        m_skinnedDeviceMaterials.insert(device, variant);
        device->addRef();
    }
    IMaterialGraphicsAttribute* clone = dynamic_cast<IMaterialGraphicsAttribute*>(p_attribute->clone());
    if (clone == nullptr) {
        return nullptr;
    }
    IMaterial* source = variant->getMaterial(0);
    // The clone must name the variant's own material, not the source's, so that its material and
    // device material agree.
    clone->getMutableMaterial().setObject(source, source != nullptr ? source->getGUID() : GUID_t());
    clone->setDeviceMaterial(variant);
    const Array<IDeviceTexture*>& textures = p_attribute->getDeviceTextures();
    Array<IDeviceTexture*>& cloneTextures = clone->getMutableDeviceTextures();
    for (size_t index = 0; index < textures.getSize(); ++index) {
        IDeviceTexture* texture = textures.m_data[index];
        // The array holds plain pointers, so the reference is added by hand. Null entries are
        // copied as well, to keep each texture at its index.
        if (texture != nullptr) {
            texture->addRef();
        }
        cloneTextures.pushBack(texture);
    }
    // The clone draws with the original attribute's uniform buffer, so both see the same values.
    clone->setDeviceUniformBuffer(p_attribute->getMutableDeviceUniformBuffer(0));
    return clone;
}

void GraphicsEngine3D::dropChangedSkinnedMaterial(IDeviceMaterial* p_deviceMaterial)
{
    if (p_deviceMaterial == nullptr || !p_deviceMaterial->isChanged() || m_skinnedDeviceMaterials.isEmpty()) {
        return;
    }
    auto it = m_skinnedDeviceMaterials.find(p_deviceMaterial);
    if (it == m_skinnedDeviceMaterials.end()) {
        return;
    }
    // Both references held by the table are given back. The key's goes last, after remove has used
    // the pointer for its lookup.
    it->m_second->release();
    m_skinnedDeviceMaterials.remove(p_deviceMaterial);
    p_deviceMaterial->release();
}

// The built slice is kept per element and reused until the shape's change counter or the device
// material differs, so an unchanged primitive costs only a lookup and a draw.
void GraphicsEngine3D::drawPrimitiveElement(IShapeElement3D<float>* p_element,
                                            const UnfoldedElement3DMetadata<float>& p_record)
{
    IGraphicsAttribute* graphics = p_element->getGraphicsAttribute(0);
    IMeshGraphicsAttribute* attribute =
        graphics != nullptr && graphics->findClassGUID(IMeshGraphicsAttribute::getClassGUIDStatic())
            ? m_meshAttributeCasts.cast(graphics)
            : nullptr;
    ShapeElement3DReserved<float>* part = p_element->getShapeElement3DReserved();
    PolygonHull3D<float>* hull = part != nullptr ? part->getPolygonHull3D() : nullptr;
    if (attribute == nullptr || hull == nullptr || m_graphicsContext == nullptr) {
        return;
    }
    dropChangedSkinnedMaterial(attribute->getMutableDeviceMaterial(0));
    if (!updateMaterialAssociatedToAttribute(attribute, "primitive")) {
        return;
    }
    IDeviceMaterial* device = attribute->getMutableDeviceMaterial(0);
    if (device == nullptr) {
        return;
    }
    PrimitiveDrawData* data = nullptr;
    auto found = m_primitiveDrawData.find(p_element);
    if (found != m_primitiveDrawData.end()) {
        data = found->m_second;
    } else {
        data = new PrimitiveDrawData();
        // The entry holds a reference on its element, so the pointer used as the key stays valid
        // as long as the entry does.
        vek_replaceCountedReference(data->m_shapeElement, p_element);
        m_primitiveDrawData.insert(p_element, data);
    }
    // Set before the build, so the entry counts as used in this iteration even if building the
    // slice fails.
    data->m_used = 1;
    const uint64_t stamp = part->getChangeCounter();
    // The material matters as well as the shape, because the vertex buffer's layout comes from it.
    if (data->m_meshSlice == nullptr || stamp != data->m_shapeStamp || device != data->m_deviceMaterial) {
        vek_releaseCountedReference(data->m_meshSlice);
        IMeshSlice3D<float>* slice = vek_createObject<IMeshSlice3D<float>>();
        if (slice == nullptr) {
            return;
        }
        // buildPrimitiveMeshSlice recomputes the hull's face normals, so it is given a copy and
        // the element's own hull stays as it was.
        PolygonHull3D<float> copy(*hull);
        const bool_t sphere = p_element->getClassGUID() == VEK_SPHERE_ELEMENT_3D_CLASS_GUID ? 1 : 0;
        if (!buildPrimitiveMeshSlice(slice, copy, sphere) || !updateVertexBuffer(copy, slice, attribute)) {
            slice->release();
            return;
        }
        data->m_meshSlice = slice;
        vek_replaceCountedReference(data->m_deviceMaterial, device);
        // Slice, material and stamp are stored only after both steps succeed, so a failed build is
        // tried again on the next draw.
        data->m_shapeStamp = stamp;
    }
    drawSlice(m_graphicsContext, data->m_meshSlice, p_record, attribute, nullptr,
              shadowBounds(p_element, m_settings.shadowMapSize));
}

bool_t GraphicsEngine3D::buildPrimitiveMeshSlice(IMeshSlice3D<float>* p_slice, PolygonHull3D<float>& p_hull,
                                                 bool_t p_sphere)
{
    if (!p_slice->copyFromPolygonHull3D(p_hull, 0, -1, 0, -1, 0) || !p_slice->enableNormals() ||
        !p_slice->calculateNormals(p_hull, 1, 35.0f) || !p_slice->enableTexCoords(0) ||
        !p_slice->enableTangentsAndBitangents()) {
        return 0;
    }
    const uint32_t count = p_slice->getNumberOfVertices();
    const uint32_t* vertices = p_slice->getVertices();
    const Vector3<float>* normals = p_slice->getNormals();
    Vector4<float>* texCoords = p_slice->getMutableTexCoords(0);
    Vector3<float>* tangents = p_slice->getMutableTangents();
    Vector3<float>* bitangents = p_slice->getMutableBitangents();
    if (vertices == nullptr || normals == nullptr || texCoords == nullptr || tangents == nullptr ||
        bitangents == nullptr) {
        // Missing arrays are acceptable only for a slice without vertices, which has nothing to
        // fill.
        return count == 0 ? 1 : 0;
    }
    const size_t points = p_hull.points.getSize();
    for (uint32_t i = 0; i < count; ++i) {
        // A vertex index beyond the hull's points takes a default vector instead of reading past
        // the array.
        const Vector3<float> p = vertices[i] < points ? p_hull.points.m_data[vertices[i]] : Vector3<float>();
        const Vector3<float>& n = normals[i];
        Vector3<float> t;
        if (!p_sphere) {
            // Picks an axis that cannot be parallel to the unit normal: z when the normal leans
            // more than 0.5 along x, otherwise x. A parallel axis would leave a zero tangent after
            // the projection.
            const Vector3<float> a = std::fabs(n.x) > 0.5f ? Vector3<float>(0.0f, 0.0f, 1.0f) : Vector3<float>(1.0f, 0.0f, 0.0f);
            // Removing the axis's part along the normal leaves a tangent in the face's plane. For
            // n = (0, 0, 1) the axis is x, t = (1, 0, 0) and b = (0, 1, 0), so the point (1, 1)
            // gets coordinates (1, 0) and (-1, -1) gets (0, 1). Points outside -1 to 1 fall
            // outside 0 to 1.
            t = normalized(a - n * n.dotProduct(a));
            const Vector3<float> b = n.crossProduct(t);
            texCoords[i] = Vector4<float>(p.dotProduct(t) * 0.5f + 0.5f, 0.5f - p.dotProduct(b) * 0.5f, 0.0f, 0.0f);
        } else {
            const float r = p.getLength();
            float y = r > 0.0f ? p.y / r : 0.0f;
            // Rounding can push the quotient slightly past 1, where acos gives NaN; the clamp
            // prevents that. A point at the origin used 0 above and lands at mid-height.
            y = y < -1.0f ? -1.0f : y > 1.0f ? 1.0f : y;
            // Longitude and latitude are scaled to 0 to 1: the point (1, 0, 0) gives (0.5, 0.5),
            // (0, 0, 1) gives (0.75, 0.5), and the pole (0, 1, 0) has a second coordinate of 0.
            texCoords[i] = Vector4<float>(std::atan2(p.z, p.x) / 6.2831855f + 0.5f, std::acos(y) / 3.1415927f, 0.0f,
                                          0.0f);
            t = Vector3<float>(-p.z, 0.0f, p.x);
            // The tangent follows growing longitude, for example (0, 0, 1) at (1, 0, 0). At the
            // poles x and z vanish and leave no direction, so the x axis is used instead.
            t = t.getSquaredLength() < 1e-8f ? Vector3<float>(1.0f, 0.0f, 0.0f) : normalized(t);
        }
        tangents[i] = t;
        bitangents[i] = -n.crossProduct(t);
    }
    return 1;
}

}  // namespace vek
