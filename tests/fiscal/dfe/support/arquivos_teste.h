#pragma once

// Golden copies and fixtures: a whole file read as bytes, or written as given.

#include <fstream>
#include <sstream>
#include <string>

inline std::string LerArquivoTeste(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void GravarArquivoTeste(const std::string& caminho, const std::string& texto)
{
    std::ofstream(caminho, std::ios::binary) << texto;
}
