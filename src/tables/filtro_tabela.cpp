#include "tables/filtro_tabela.h"

#include "core/text/conversoes.h"

#include <QDate>
#include <QDateTime>

namespace {

using T = CriterioFiltro::Tipo;

const std::vector<PaginaFiltro>& Paginas()
{
    static const std::vector<PaginaFiltro> paginas = {
        {"cidade",
         "PgCidade",
         "Cidades - ",
         {{"FtCidadeCodigo", "Código", T::Prefixo, "cidadecodigo"},
          {"FtCidadeDescricao", "Cidade", T::Contem, "cidade"}}},
        {"cep",
         "PgCep",
         " Tabela de CEP - ",
         {{"FtCep", "CEP", T::Prefixo, "cep"},
          {"FtUf", "UF", T::Igual, "uf"},
          {"FtCidade", "Cidade", T::Prefixo, "Cidade"},
          {"FtBairro", "Bairro", T::Prefixo, "Bairro"},
          {"FtLogradouro", "Logradouro", T::Prefixo, "Logradouro"}}},
        {"correio",
         "PgCorreio",
         " Controle de Correspondência - ",
         {{"CorreioCliente", "Cliente", T::Prefixo, "fantasia"},
          {"CorreioUsuario", "Usuário", T::Prefixo, "usuario"}}},
        {"extra1", "PgExtra1", " - ", {{"FtExtra1", "Descrição", T::Contem, "descricao"}}},
        // The union edition's triage and lawsuits: the date, place and party fields filter the
        // columns these tables have (datahora, local, autor).
        {"sindicatotriagem",
         "PgTriagem",
         " Acompanhamento Triagem - ",
         {{"FtTriagemSede", "Sede", T::Prefixo, "sede"},
          {"FtTriagemTrabalhador", "Trabalhador", T::Prefixo, "trabalhador"},
          {"FtTriagemEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtTriagemTipo", "Tipo", T::Prefixo, "tipo"},
          {"FtTriagemAtendente", "Atendente", T::Prefixo, "atendente"},
          {"FtTriagemData", "Data", T::DataIgual, "datahora"},
          {"FtTriagemCidade", "Cidade", T::Prefixo, "local"}}},
        {"sindicatoprocesso",
         "PgProcesso",
         " Acompanhamento de Processo - ",
         {{"FtProcessoSede", "Sede", T::Prefixo, "sede"},
          {"FtProcessoTrabalhador", "Trabalhador", T::Prefixo, "autor"},
          {"FtProcessoEmpresa", "Empresa", T::Prefixo, "empresa"},
          {"FtProcessoAdvogado", "Advogado", T::Prefixo, "advogado"},
          {"FtProcessoLocal", "Local", T::Prefixo, "local"},
          {"FtProcessoAndamento", "Andamento", T::Prefixo, "andamento"}}},
    };
    return paginas;
}

bool LerDataFiltro(const QString& texto, QDate& data)
{
    // A masked date counts as filled when its day reads as a number above zero.
    if (texto.left(2).trimmed().toInt() <= 0)
        return false;
    data = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    return data.isValid();
}

} // namespace

const PaginaFiltro* PaginaFiltroDe(const QString& tabela)
{
    for (const PaginaFiltro& p : Paginas())
        if (p.tabela == tabela.toLower())
            return &p;
    return nullptr;
}

QString MontarCondicaoFiltro(const PaginaFiltro& pagina, const QStringList& valores)
{
    QStringList partes;
    for (size_t i = 0; i < pagina.criterios.size() && qsizetype(i) < valores.size(); ++i) {
        const CriterioFiltro& c = pagina.criterios[i];
        const QString valor = valores.at(qsizetype(i));
        if (valor.isEmpty())
            continue;
        QDate data;
        switch (c.tipo) {
        case T::Prefixo:
            partes << c.coluna + " like " + ColocarAspas(valor + "%");
            break;
        case T::Contem:
            partes << c.coluna + " like " + ColocarAspas("%" + valor + "%");
            break;
        case T::Igual:
            partes << c.coluna + "=" + ColocarAspas(valor);
            break;
        case T::DataMaiorIgual:
        case T::DataMenorIgual:
        case T::DataIgual:
        case T::DataHoraMaiorIgual:
        case T::DataHoraMenorIgual: {
            if (!LerDataFiltro(valor, data))
                break;
            const QString iso = data.toString(QStringLiteral("yyyy-MM-dd"));
            if (c.tipo == T::DataIgual)
                // A date-and-time column matches every moment of the day.
                partes << "date(" + c.coluna + ")=" + ColocarAspas(iso);
            else if (c.tipo == T::DataMaiorIgual || c.tipo == T::DataHoraMaiorIgual)
                partes << c.coluna + ">=" + ColocarAspas(iso);
            else
                partes << c.coluna +
                              "<=" + ColocarAspas(c.tipo == T::DataHoraMenorIgual ? iso + " 23:59:59" : iso);
            break;
        }
        }
    }
    return partes.isEmpty() ? QString() : " where " + partes.join(" and ");
}
