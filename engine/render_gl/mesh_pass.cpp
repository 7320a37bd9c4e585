/*
 * Draws the scene's mesh batches with instancing. create() builds one shader program, a vertex
 * array with static buffers for each mesh kind, and a single instance buffer that they share.
 * draw() flattens the instances of all batches into that buffer, sets the camera and light
 * uniforms, then issues one instanced draw per batch with the instance attributes pointed at that
 * batch's stretch. Both loops over the batches must therefore run in the same order.
 */
#include "engine/render_gl/mesh_pass.h"

#include "engine/log/log.h"
#include "engine/log/text_format.h"
#include "engine/render/mesh_shapes.h"

#include <cstddef>
#include <cstring>

namespace engine {
namespace {
// A mat4 input takes four locations and a mat3 three, so iModel fills 2 to 5, iNormal 6 to 8, and
// iColor comes at 9. buildMeshes() and draw() repeat these numbers and must change with them.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    vNormal = iNormal * aNormal;
    vColor = iColor;
}
)";

// uLightDirection points the way the light travels, hence the minus: light going (0, -1, 0) on a
// normal of (0, 1, 0) gives diffuse 1. Faces turned away get the ambient term alone. The normal is
// normalised here because interpolation and scaling change its length.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

// Returns 0 after logging a failure, which link() takes as no shader; the logged text is cut to
// 1023 characters.
GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log::error(formatText("Mesh shader does not compile: {0}", text));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* vertexSource, const char* fragmentSource) {
    // Both are compiled before either is checked, so errors in both sources reach the log in one
    // run.
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource), fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(program, sizeof text, nullptr, text);
            log::error(formatText("Mesh shader does not link: {0}", text));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL keeps an attached shader alive until its program is deleted, so the handles can go right
    // after linking.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

// With a buffer bound, GL reads the pointer argument of its attribute calls as a byte offset into
// that buffer.
const void* offsetOf(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

std::unique_ptr<MeshPass> MeshPass::create() {
    GLuint program = link(kVertexShader, kFragmentShader);
    if (!program) return nullptr;
    std::unique_ptr<MeshPass> pass(new MeshPass);
    pass->_program = program;
    pass->_viewProjection = glGetUniformLocation(program, "uViewProjection");
    pass->_lightDirection = glGetUniformLocation(program, "uLightDirection");
    pass->_lightColor = glGetUniformLocation(program, "uLightColor");
    pass->_ambient = glGetUniformLocation(program, "uAmbient");
    glGenBuffers(1, &pass->_instances);
    pass->buildMeshes();
    return pass;
}

MeshPass::~MeshPass() {
    for (Mesh& m : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &_instances);
    glDeleteProgram(_program);
}

void MeshPass::buildMeshes() {
    for (int kind = 0; kind < kMeshKindCount; ++kind) {
        MeshShape shape = makeMeshShape(MeshKind(kind));
        Mesh& m = _meshes[kind];
        m.indexCount = GLsizei(shape.indices.size());
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shape.vertices.size() * sizeof(MeshVertex)),
                     shape.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              offsetOf(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              offsetOf(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &m.indices);
        // The vertex array records this binding, so it must be bound already; draw() then needs to
        // bind only the vertex array to get the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shape.indices.size() * sizeof(uint32_t)),
                     shape.indices.data(), GL_STATIC_DRAW);
        // Instance attributes 2..9 read the shared instance buffer; draw() points them per batch.
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

void MeshPass::draw(const SceneBatches& scene, const Mat4& viewProjection, const SceneLighting& lighting) {
    if (scene.instanceCount() == 0) return;
    _upload.clear();
    for (const MeshBatch& batch : scene.batches()) {
        for (const MeshInstance& inst : batch.instances) {
            InstanceData& d = _upload.emplace_back();
            // glm stores matrices column by column, as the shader reads them, so they are copied
            // without transposing.
            std::memcpy(d.model, &inst.model[0][0], sizeof d.model);
            // The inverse transpose keeps normals perpendicular to surfaces under uneven scale:
            // scaling by (2, 1, 1) multiplies normals by (0.5, 1, 1).
            glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(inst.model)));
            std::memcpy(d.normal, &normal[0][0], sizeof d.normal);
            d.color[0] = inst.color.r, d.color[1] = inst.color.g, d.color[2] = inst.color.b,
            d.color[3] = inst.color.a;
        }
    }
    // This binding has to last until the batch loop, where glVertexAttribPointer takes its source
    // from it; binding a vertex array does not change it.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    size_t bytes = _upload.size() * sizeof(InstanceData);
    // Growing to twice the need avoids a larger buffer on every small increase: 1160 bytes reserve
    // 2320, which then serves until a frame needs more. It does not shrink.
    if (bytes > _instanceCapacity) _instanceCapacity = bytes * 2;
    // Orphaning lets the driver keep drawing last frame's data while this one uploads.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), _upload.data());

    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    // A zero vector cannot be normalised, so a missing direction becomes light from straight
    // above.
    Vec3 dir = glm::length(lighting.direction) > 0 ? glm::normalize(lighting.direction) : Vec3(0, -1, 0);
    glUniform3f(_lightDirection, dir.x, dir.y, dir.z);
    glUniform3f(_lightColor, lighting.color.r, lighting.color.g, lighting.color.b);
    glUniform3f(_ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Needed for the depth clears between layers as well, since glClear leaves depth alone while
    // the mask is off.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Blending mixes with what is already drawn, so the look of transparent instances depends on
    // batch order.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    size_t first = 0;
    int layer = scene.batches().front().layer;
    for (const MeshBatch& batch : scene.batches()) {
        // Clearing depth puts a new layer over the earlier ones whatever its distance. This needs
        // the batches of a layer to stand together in the list.
        if (batch.layer != layer) {
            glClear(GL_DEPTH_BUFFER_BIT);
            layer = batch.layer;
        }
        const Mesh& m = _meshes[int(batch.mesh)];
        glBindVertexArray(m.vao);
        const GLsizei stride = sizeof(InstanceData);
        // OpenGL 3.3 has no base instance for draws, so the attributes are moved instead. An
        // instance is 29 floats, or 116 bytes, so a batch after 10 instances starts at byte 1160.
        size_t base = first * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  offsetOf(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  offsetOf(base + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetOf(base + offsetof(InstanceData, color)));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.instances.size()));
        first += batch.instances.size();
    }
    glBindVertexArray(0);
    // Culling and depth testing are switched off for what is drawn next; blending stays on.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace engine
