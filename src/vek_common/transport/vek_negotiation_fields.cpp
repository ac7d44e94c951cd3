/*
 * Turns single fields of requests and proposals into serializer calls and back, with one helper
 * per kind of value. A writer is called again for each run over the record: the header run goes to
 * the serializer's header operation, and any other run writes the value only if the key belongs to
 * it. The readers look a key up by name and pass on the deserializer's success or failure. Both
 * directions take the key text from one table, so a record is read back under the names it was
 * written with.
 */
#include "vek_common/transport/vek_negotiation_fields.h"

namespace {

// Indexed by NegotiationKeyEnum, so the order must follow the enum: entry 4, "sendDatagramSize",
// belongs to VEK_NEGOTIATION_KEY_SEND_DATAGRAM_SIZE. A key added to the enum without a text here
// would leave a null entry.
const char* const kKeyNames[vek::VEK_NEGOTIATION_KEY_COUNT] = {
    "version",          "fecRaid5",            "fecReedSolomon",      "fec",
    "sendDatagramSize", "recvDatagramSize",    "sendMinDatagramSize", "sendMaxDatagramSize",
    "recvMinDatagramSize", "recvMaxDatagramSize",
};

// "version" goes out in a text encoding's first run, the rest in its second.
bool_t isKeyRun(vek::ISerializer* p_serializer, bool_t p_isVersion, bool_t p_firstRun)
{
    // In a text encoding "version" (1) matches the first run (1) and is skipped in the second (0);
    // the other keys pass 0 and match the second.
    return p_serializer->isBinaryFormat() || p_firstRun == p_isVersion;
}

}  // namespace

const vek::String& vek_getNegotiationKeyName(vek::NegotiationKeyEnum p_key)
{
    // Built on the first call, and once even if several threads arrive together, since a local
    // static has guarded initialization. p_key must be below VEK_NEGOTIATION_KEY_COUNT; it is not
    // checked.
    static const vek::String* s_names = [] {
        static vek::String s_built[vek::VEK_NEGOTIATION_KEY_COUNT];
        for (uint32_t key = 0; key < vek::VEK_NEGOTIATION_KEY_COUNT; ++key) {
            s_built[key] = kKeyNames[key];
        }
        return s_built;
    }();
    return s_names[p_key];
}

bool_t vek_writeNegotiationVersion(vek::ISerializer* p_serializer, uint32_t p_value, bool_t p_firstRun,
                                   bool_t p_header, bool_t& p_flag)
{
    const vek::String& name = vek_getNegotiationKeyName(vek::VEK_NEGOTIATION_KEY_VERSION);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(name, p_value, p_flag);
    }
    if (!isKeyRun(p_serializer, 1, p_firstRun)) {
        // A skipped key counts as success, because the record writers chain these calls with &&
        // and a 0 would end the run early.
        return 1;
    }
    return p_serializer->writeSingleUInt32Variable(name, p_value, 0, 1, nullptr);
}

bool_t vek_writeNegotiationRequirement(vek::ISerializer* p_serializer, vek::NegotiationKeyEnum p_key,
                                       uint32_t p_value, vek::ValueTextConverter<uint8_t> p_converter,
                                       bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    const vek::String& name = vek_getNegotiationKeyName(p_key);
    // Keeps the low 8 bits: 257 would go out as 1.
    const uint8_t value = static_cast<uint8_t>(p_value);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(name, value, p_flag);
    }
    if (!isKeyRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(name, value, 0, 0, p_converter);
}

bool_t vek_writeNegotiationFlag(vek::ISerializer* p_serializer, vek::NegotiationKeyEnum p_key, bool_t p_value,
                                bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    const vek::String& name = vek_getNegotiationKeyName(p_key);
    if (p_header) {
        return p_serializer->writeHeaderSingleBooleanVariable(name, p_value, p_flag);
    }
    if (!isKeyRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleBooleanVariable(name, p_value, 0, nullptr);
}

bool_t vek_writeNegotiationSize(vek::ISerializer* p_serializer, vek::NegotiationKeyEnum p_key, uint32_t p_value,
                                bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    const vek::String& name = vek_getNegotiationKeyName(p_key);
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(name, p_value, p_flag);
    }
    if (!isKeyRun(p_serializer, 0, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleUInt32Variable(name, p_value, 0, 0, nullptr);
}

bool_t vek_readNegotiationNumber(vek::IDeserializer* p_deserializer, vek::NegotiationKeyEnum p_key,
                                 uint32_t& p_value)
{
    // The call needs this flag, but it is dropped: an absent key is no failure here.
    bool_t exists = 0;
    return p_deserializer->readSingleUInt32Variable(vek_getNegotiationKeyName(p_key), exists, p_value, nullptr);
}

bool_t vek_readNegotiationRequirement(vek::IDeserializer* p_deserializer, vek::NegotiationKeyEnum p_key,
                                      vek::RequirementLevelEnum& p_value,
                                      vek::ValueTextConverter<uint8_t> p_converter)
{
    uint8_t value = 0;
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt8Variable(vek_getNegotiationKeyName(p_key), exists, value, p_converter)) {
        return 0;
    }
    // Reached only after a successful read, so a failed one leaves p_value as it was.
    p_value = static_cast<vek::RequirementLevelEnum>(value);
    return 1;
}

bool_t vek_readNegotiationFlag(vek::IDeserializer* p_deserializer, vek::NegotiationKeyEnum p_key, bool_t& p_value)
{
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(vek_getNegotiationKeyName(p_key), exists, p_value, nullptr);
}
