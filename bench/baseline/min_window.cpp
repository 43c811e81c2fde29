// The floor for a level's start-up: a plain SDL + OpenGL program that opens the game's window, reads and
// uploads the same atlas pages (named on the command line, read with the game's own decoder), draws each
// page once as a textured quad through one plain shader, shows the frame, says "first frame shown" on
// stderr (as the game does) and exits. With --headless it only starts SDL's core and exits, the floor of a
// process that links what the game links.
//   bench_min_window [--headless] [--window WxH] DATA_DIR Collection...
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/qoi.h"

int main(int argc, char** argv) {
    bool headless = false;
    int w = 1136, h = 640;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0)
            headless = true;
        else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &w, &h);
        else
            rest.push_back(argv[i]);
    }
    if (headless) {
        SDL_Init(0);
        SDL_Quit();
        return 0;
    }
    if (rest.empty() || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) return 1;
    // One textured quad over the window per page, alpha-blended like the game's sprites.
    const char* vs =
        "#version 330 core\nin vec2 p; out vec2 uv;\n"
        "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs =
        "#version 330 core\nin vec2 uv; uniform sampler2D t; out vec4 c;\n"
        "void main() { c = texture(t, uv); }\n";
    GLuint program = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(type);
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        glAttachShader(program, sh);
        glDeleteShader(sh);
    }
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return 1;
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glUseProgram(program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.3f, 0.6f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::string data = rest[0];
    for (std::size_t c = 1; c < rest.size(); ++c) {
        std::ifstream def(data + "/Collection/" + rest[c] + ".json");
        if (!def) continue;
        const auto doc = nlohmann::json::parse(def, nullptr, false);
        if (doc.is_discarded()) continue;
        for (const auto& page : doc["pages"]) {
            std::ifstream f(data + "/Collection/" + page["file"].get<std::string>(), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                            std::istreambuf_iterator<char>()),
                px;
            int pw = 0, ph = 0;
            std::string error;
            if (!engine::qoi::Decode(bytes.data(), bytes.size(), pw, ph, px, error)) return 1;
            GLuint tex = 0;
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }
    SDL_GL_SwapWindow(window);
    glFinish();
    std::fputs("first frame shown\n", stderr);
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
