#include "core/db/trava_codigo_produto.h"

#include "core/text/conversoes.h"

#include <map>

namespace {

// The comparisons of the shared table ignore case, accents and trailing blanks, and the similar
// code check reads a code by its leading number: the key folds them the same way.
QString ChaveCodigo(const QString& codigo)
{
    const QString texto = RemoverAcentos(codigo.trimmed()).trimmed().toUpper();
    qsizetype digitos = 0;
    while (digitos < texto.size() && texto[digitos].isDigit() && texto[digitos].unicode() < 128)
        ++digitos;
    qsizetype zeros = 0;
    while (zeros < digitos && texto[zeros] == '0')
        ++zeros;
    return zeros < digitos ? "#" + texto.mid(zeros, digitos - zeros) : texto;
}

} // namespace

QString AssuntoTravaCodigoProduto(const QString& empresa, const QString& codigo)
{
    return "estoque.codigo " + empresa.trimmed().toUpper() + " " + ChaveCodigo(codigo);
}

TravaCodigosProduto::TravaCodigosProduto(Connection& rede,
                                         const std::vector<std::pair<QString, QString>>& empresaCodigo,
                                         int segundos)
{
    std::map<QString, QString> assuntos; // subject -> "codigo empresa"; ordered
    for (const auto& [empresa, codigo] : empresaCodigo)
        assuntos.emplace(AssuntoTravaCodigoProduto(empresa, codigo),
                         codigo.trimmed() + " " + empresa.trimmed());
    for (const auto& [assunto, nome] : assuntos) {
        travas_.push_back(std::make_unique<TravaNomeada>(rede, assunto, segundos));
        if (!travas_.back()->obtida()) {
            pendente_ = nome;
            travas_.clear();
            return;
        }
    }
}
