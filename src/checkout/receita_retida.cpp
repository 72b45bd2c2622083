/*
 * Holds the fixed lists behind the retained prescription grid and decides whether a row may be
 * stored. The check reads fields through a callback, so it does not depend on the grid itself, and
 * it stops at the first problem found. Empty fields are looked for first, and the database is
 * queried only when the row is complete.
 */
#include "checkout/receita_retida.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

const QStringList& ColunasReceitaRetida()
{
    // Matched by index with TitulosReceitaRetida, 19 entries in each: index 15 is
    // "numerodocumento" and "Documento Comprador", 16 is "documento" and "Tipo Documento [F3]". A
    // change in one list needs the same change in the other.
    static const QStringList c{
        "empresa",    "numero",   "medico",     "dataprescricao",  "registro",  "tiporeceita",
        "tipouso",    "conselho", "conselhouf", "paciente",        "idade",     "unidadeidade",
        "sexo",       "cid",      "comprador",  "numerodocumento", "documento", "orgaoexpedidor",
        "expedidoruf"};
    return c;
}

const QStringList& TitulosReceitaRetida()
{
    static const QStringList t{"Empresa [F3]",
                               "Núm venda",
                               "Médico",
                               "Data presc",
                               "Registro",
                               "Tipo receita [F3]",
                               "Uso",
                               "Conselho",
                               "UF",
                               "Nome Paciente",
                               "Idade Paciente",
                               "Unidade Idade",
                               "Sexo Paciente",
                               "CID",
                               "Nome Comprador",
                               "Documento Comprador",
                               "Tipo Documento [F3]",
                               "Expedidor [F3]",
                               "UF Expedidor"};
    return t;
}

const QStringList& TiposReceita()
{
    static const QStringList t{
        "Receita de Controle Especial em 2 vias (Receita Branca)",
        "Notificação de Receita B (Notificação Azul)", "Notificação de Receita Especial (Notificação Branca)",
        "Notificação de Receita A (Notificação Amarela)", "Receita Antimicrobiano em 2 vias"};
    return t;
}

const QStringList& ColunasMaiusculasReceita()
{
    static const QStringList c{"numero", "conselhouf", "medico", "expedidoruf", "comprador", "paciente"};
    return c;
}

RecusaReceita ConferirReceitaRetida(const std::function<QString(const QString&)>& campo, Connection* rede)
{
    const QStringList& colunas = ColunasReceitaRetida();
    struct Obrigatorio
    {
        const char* coluna;
        const char* texto;
    };
    // This order decides which message comes first and is not the grid's: with both "medico" and
    // "numero" empty, the doctor is asked for first, although it stands at column 2 and the number
    // at column 1.
    static const Obrigatorio obrigatorios[] = {
        {"empresa", " preencha a empresa!"},
        {"medico", " informe o nome do médico!"},
        {"numero", " informe o número do movimento a associado esta receita!"},
        {"registro", " informe o número do Registro!"},
        {"tiporeceita", " informe o tipo da receita!"},
        {"conselho", " informe qual o conselho do registro do médico!"},
        {"conselhouf", " Informe a UF do conselho do médico!"},
    };
    // A field holding only spaces counts as empty.
    const auto vazio = [&](const QString& c) { return campo(c).trimmed().isEmpty(); };
    for (const Obrigatorio& o : obrigatorios)
        if (vazio(QString::fromLatin1(o.coluna)))
            return {int(colunas.indexOf(QString::fromLatin1(o.coluna))), QString::fromUtf8(o.texto),
                    "Campo Obrigatório"};
    // The seven fields above are filled by now, so this finds the first gap among the other
    // twelve; an empty "cid" returns column 13 and names it "CID".
    for (int i = 0; i < colunas.size(); ++i)
        if (vazio(colunas.at(i)))
            return {i, " Necessário preencher o campo: " + TitulosReceitaRetida().at(i) + " !",
                    "Campo Obrigatório"};
    const QString numero = campo("numero"), empresa = ColocarAspas(campo("empresa"));
    // The company limits both halves, so the same number in another company does not match. Union
    // may merge equal rows, which is harmless because one filled value is enough.
    const auto linhas =
        rede->query("(select nf,cupomfiscal from venda where numero=" + ColocarAspas(numero) +
                    " and empresa=" + empresa + ") union (select nf,cupomfiscal from os where numero=" +
                    ColocarAspas(numero) + " and empresa=" + empresa + ")")
            .rows;
    if (linhas.empty())
        return {-1, " o número da venda informado [" + numero + "]não foi encontrado nomovimento!",
                "Não encontrado"};
    // A number held by a sale and by a service order passes when either carries the fiscal number.
    bool fiscal = false;
    // A NULL counts as blank: a row with a NULL nf and cupomfiscal 123 passes, one with both blank
    // does not.
    for (const auto& l : linhas)
        for (const auto& v : l)
            fiscal = fiscal || !v.value_or(QString()).trimmed().isEmpty();
    if (!fiscal)
        return {-1,
                " o número da venda informado não tem documento fiscal, ele deve ter número de cupom fiscal "
                "ou NF!",
                "Não é documento fiscal"};
    // The default result has an empty text, which recusada() reads as accepted.
    return {};
}
