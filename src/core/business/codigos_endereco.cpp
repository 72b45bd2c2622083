// State and city codes.
#include "core/business/codigos_endereco.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include <utility>

namespace {

void Avisar(const QString& texto, const QColor& cor)
{
    OpcoesMensagem o;
    o.cor = cor;
    MostrarMensagem(texto, "Atenção", "OK", o);
}

QString PrimeiroCampo(const QString& sql, const char* campo)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    if (!AbrirSql(q, rede, sql) || q.isEmpty())
        return {};
    return TextoCampo(q, campo);
}

constexpr std::pair<const char*, const char*> CodigosEstados[] = {
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
    {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
    {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
    {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"EX", "99"},
};

} // namespace

QString CodigoIbgeEstado(const QString& estado)
{
    for (const auto& [sigla, codigo] : CodigosEstados)
        if (estado == QLatin1String(sigla))
            return QString::fromLatin1(codigo);
    return {};
}

void CodigoIbgeCidade(const QString& estado, const QString& cidade, QString& codigo)
{
    const QString uf = CodigoIbgeEstado(estado);
    if (uf.isEmpty())
        return;
    codigo = PrimeiroCampo("select cidade, cidadecodigo from cidade where cidadecodigo like " +
                               ColocarAspas(uf + "%") + " and cidade=" + ColocarAspas(cidade),
                           "cidadecodigo");
}

namespace {

// The state's code of a column as the server computes it: null for a code the list does not know.
// The list's texts carry their character set, as the server takes them only written in place: a
// kept reading binds the sale's values, not the same fifty-odd constants again on every run. The
// codes (two digits, none with a leading zero) go as numbers, which concat() writes the same.
QString CodigoEstadoSql(const QString& colunaEstado)
{
    QString estados = "case " + colunaEstado;
    for (const auto& [sigla, codigo] : CodigosEstados)
        estados += QStringLiteral(" when _utf8mb4'%1' then %2").arg(QLatin1String(sigla), QLatin1String(codigo));
    return estados + " end";
}

} // namespace

QString ColunaCodigoIbgeCidade(const QString& colunaEstado, const QString& colunaCidade)
{
    return "(select cidadecodigo from cidade where cidadecodigo like concat(" +
           CodigoEstadoSql(colunaEstado) + ",'%') and cidade=" + colunaCidade + " limit 1)";
}

QString JuncaoCodigoIbgeCidade(const QString& apelido, const QString& colunaEstado,
                               const QString& colunaCidade)
{
    return " left join cidade " + apelido + " on " + apelido + ".cidade=" + colunaCidade + " and " + apelido +
           ".cidadecodigo like concat(" + CodigoEstadoSql(colunaEstado) + ",'%')";
}

void ValidarSiglaEstado(const QString& estado, QString& resultado)
{
    static const QString siglas =
        "AC+AL+AM+AP+BA+CE+DF+ES+GO+MA+MG+MS+MT+PA+PB+PE+PI+PR+RJ+RN+RO+RR+RS+SC+SE+SP+TO+EX";
    if (!estado.isEmpty() && siglas.contains(estado)) {
        resultado = estado;
        return;
    }
    resultado.clear();
    Avisar(NomeUsuario + ", a sigla do estado (" + estado + ") está incorreta," +
               "entre na tabela de estados e coloque a sigla correta.",
           Vermelho);
}

void ValidarCodigoCidade(const QString& cidade, QString& resultado)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset q(rede);
    if (AbrirSql(q, rede, "select cidadecodigo from cidade where cidade=" + ColocarAspas(cidade)) &&
        !q.isEmpty()) {
        resultado = TextoCampo(q, "cidadecodigo");
        return;
    }
    resultado.clear();
    Avisar(NomeUsuario + ", código da cidade (" + cidade + ") está incorreto," +
               "entre na tabela de cidades e coloque o código correspondente a " + "cidade (" + cidade + ")",
           Vermelho);
}
