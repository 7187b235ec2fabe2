/*
 * Rotates a node's texture colours through a program of its own, fed with uniforms from one bound
 * node. The hue matrix travels by callback, read from colorMatrix whenever the uniform is applied,
 * while alpha and the white flag are stored in the program's state at once. The node's opacity is
 * sampled when the update methods run, so a later fade needs another updateColor. setNode must
 * come before initShader, which does nothing without a node.
 */
#include "bullet/Shader.h"

#include <cmath>
#include <cstring>

#include "engine/2d/Node.h"
#include "engine/media/GLProgram.h"
#include "engine/media/GLProgramState.h"
#include "engine/media/GLUniformUpload.h"
#include "engine/media/ShaderSources.h"

namespace {

constexpr float kOpaque = 255.f;

// u_hue already carries the opacity, so only the alpha channel is multiplied by u_alpha here. The
// three white weights sum to 1.1, so a white texel at full opacity gives w = 1.1, which a
// normalised colour buffer clamps to 1.
constexpr const char* kColorRotationFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture0;
uniform mat3 u_hue;
uniform float u_alpha;
uniform int u_white;
void main() {
    vec4 texColor = texture2D(u_texture0, v_texCoord);
    vec3 rgb = u_hue * texColor.rgb;
    if (u_white == 0) {
        gl_FragColor = vec4(rgb, texColor.a * u_alpha);
    } else {
        float w = dot(rgb, vec3(0.952, 0.074, 0.074));
        gl_FragColor = vec4(w, w, w, texColor.a * u_alpha);
    }
}
)";

// sizeof(rows) covers all nine floats because rows is a reference to an array; mat is only a
// pointer here.
void setRows(float mat[3][3], const float (&rows)[3][3]) { std::memcpy(mat, rows, sizeof(rows)); }

}  // namespace

// As a row vector, y goes to (0, rc, rs), so a positive rs turns y towards z. rs and rc must come
// from one angle, or the matrix also scales.
void xRotateMat(float mat[3][3], float rs, float rc) {
    setRows(mat, {{1.f, 0.f, 0.f}, {0.f, rc, rs}, {0.f, -rs, rc}});
}

void yRotateMat(float mat[3][3], float rs, float rc) {
    setRows(mat, {{rc, 0.f, -rs}, {0.f, 1.f, 0.f}, {rs, 0.f, rc}});
}

void zRotateMat(float mat[3][3], float rs, float rc) {
    setRows(mat, {{rc, rs, 0.f}, {-rs, rc, 0.f}, {0.f, 0.f, 1.f}});
}

void matrixMult(const float a[3][3], const float b[3][3], float c[3][3]) {
    // The sums go to a local first because hueMatrix passes one array as both b and c; writing in
    // place would spoil the row being read.
    float product[3][3];
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) product[y][x] = b[y][0] * a[0][x] + b[y][1] * a[1][x] + b[y][2] * a[2][x];
    std::memcpy(c, product, sizeof(product));
}

void hueMatrix(float mat[3][3], float hue) {
    const float invSqrt2 = 1.f / std::sqrt(2.f);
    const float invSqrt3 = 1.f / std::sqrt(3.f);
    const float sqrt2By3 = std::sqrt(2.f) / std::sqrt(3.f);
    float step[3][3];
    // Tilt the grey axis onto z, turn about it, tilt back.
    xRotateMat(mat, invSqrt2, invSqrt2);
    // The first turn took grey (1, 1, 1) to (1, 0, sqrt 2); this one takes it to (0, 0, sqrt 3),
    // so the hue turn about z leaves it unchanged.
    yRotateMat(step, -invSqrt3, sqrt2By3);
    matrixMult(step, mat, mat);
    zRotateMat(step, static_cast<float>(std::sin(static_cast<double>(hue))),
               static_cast<float>(std::cos(static_cast<double>(hue))));
    matrixMult(step, mat, mat);
    yRotateMat(step, invSqrt3, sqrt2By3);
    matrixMult(step, mat, mat);
    xRotateMat(step, -invSqrt2, invSqrt2);
    matrixMult(step, mat, mat);
}

void premultiplyAlpha(float mat[3][3], float alpha) {
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) mat[y][x] *= alpha;
}

const char* colorRotationShaderBody() { return kColorRotationFrag; }

Shader::Shader() { buildProgram(); }

Shader::~Shader() {
    // The program's state outlives the effect in the state cache: it must not call back.
    if (ownProgram) engine::GLProgramState::getOrCreateWithGLProgram(ownProgram.get())->setUniformCallback(kUniformHue, nullptr);
}

void Shader::buildProgram() {
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::shaders::kPositionTextureColorNoMvpVert, shaderBody());
    if (program == nullptr) return;
    // Attribute bindings take effect only at link time, so both come before link; uniform
    // locations exist only after it.
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
    ownProgram.reset(program);
}

void Shader::InitByPool() {
    hue = 0.f;
    boundNode = nullptr;
    white = 0;
}

void Shader::ReleaseByPool() {
    hue = 0.f;
    boundNode = nullptr;
    savedProgram.reset();
}

void Shader::updateColor() {
    updateColorMatrix();
    updateAlpha();
}

void Shader::initShader() {
    if (boundNode == nullptr) return;
    if (!ownProgram) buildProgram();
    // Saved before the swap, or setWhite(0) would put back the effect's own program. For the same
    // reason the node must not be flashing already.
    savedProgram.reset(boundNode->getGLProgram());
    boundNode->setGLProgram(ownProgram.get());
    updateColor();
    setWhite(0);
}

void Shader::setHue(float radians) {
    hue = radians;
    updateColorMatrix();
}

float Shader::getAlpha() const {
    // An opacity of 128 gives 128 / 255, about 0.502.
    return boundNode != nullptr ? static_cast<float>(boundNode->getDisplayedOpacity()) / kOpaque : 1.f;
}

void Shader::setWhite(int value) {
    white = value;
    updateWhite();
}

// The uniforms go to the state of the effect's own program: the one the node draws with while
// it flashes, and the only one that declares them.
void Shader::updateColorMatrix() {
    hueMatrix(colorMatrix, hue);
    // hueMatrix rebuilds the whole array, so the opacity is applied once per update and does not
    // pile up.
    premultiplyAlpha(colorMatrix, getAlpha());
    if (!ownProgram) return;
    engine::GLProgramState::getOrCreateWithGLProgram(ownProgram.get())
        ->setUniformCallback(kUniformHue, [this](engine::GLProgram* program, engine::Uniform* uniform) {
            hueUniformCallback(program, uniform);
        });
}

void Shader::updateAlpha() {
    if (!ownProgram) return;
    engine::GLProgramState::getOrCreateWithGLProgram(ownProgram.get())->setUniformFloat(kUniformAlpha, getAlpha());
}

void Shader::updateWhite() {
    if (boundNode == nullptr) return;
    if (white == 1) {
        if (boundNode->getGLProgram() != ownProgram.get()) boundNode->setGLProgram(ownProgram.get());
        engine::GLProgramState::getOrCreateWithGLProgram(ownProgram.get())->setUniformInt(kUniformWhite, 1);
    } else {
        boundNode->setGLProgram(savedProgram.get());
    }
}

void Shader::hueUniformCallback(engine::GLProgram*, engine::Uniform* uniform) {
    if (uniform == nullptr) return;
    // GL_FALSE makes each stored row a GLSL column, so u_hue * rgb equals the row vector rgb times
    // colorMatrix, as hueMatrix assumes.
    engine::glUniformMatrix3fv(uniform->location, 1, engine::GL_FALSE, &colorMatrix[0][0]);
}
