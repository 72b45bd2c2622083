/*
 * Cuts master-list lines into parts by their marker signs, turns the parts into SQL values and
 * hands on the lines whose key is still missing. ParaCadaLinhaFaltante walks the list, cutting
 * each line with CortarLinhaLista, and InserirLinhasFaltantes builds its batches on that walk.
 * Nothing is kept between calls.
 */
#include "core/config/linha_lista.h"

#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"

#include <QStringBuilder>
#include <utility>

QString TextoEntre(const QString& linha, QChar abre, QChar fecha)
{
    // Both searches start at the beginning, so ")a(b)" gives an empty text: the first ")" is at 0,
    // before the "(" at 2.
    const qsizetype inicio = linha.indexOf(abre);
    const qsizetype fim = linha.indexOf(fecha);
    if (inicio < 0 || fim <= inicio)
        return {};
    return linha.mid(inicio + 1, fim - inicio - 1);
}

PartesLinha CortarLinhaLista(const QString& linha)
{
    PartesLinha p;
    // The "[" is taken to be the first character. In "[Caixa]" the "]" is at 6, so 5 characters
    // are cut from position 1.
    const qsizetype fechaGrupo = linha.indexOf(']');
    if (fechaGrupo > 1)
        p.principal = linha.mid(1, fechaGrupo - 1);
    p.secundario = TextoEntre(linha, '<', '>');
    p.terciario = TextoEntre(linha, '(', ')');
    p.quaternario = TextoEntre(linha, '|', '!');
    p.nome = TextoEntre(linha, '{', '}');
    p.status = TextoEntre(linha, '/', '\\');
    if (const qsizetype cerquilha = linha.indexOf('#'); cerquilha >= 0)
        p.padrao = linha.mid(cerquilha + 1, 1);
    // Blanks after the "&" count towards the 50, as trimming comes last.
    if (const qsizetype e = linha.indexOf('&'); e >= 0)
        p.mobile = linha.mid(e + 1, 50).trimmed();
    return p;
}

namespace {
QString ParteOpcionalSql(const QString& linha, QChar sinal, const QString& texto)
{
    // Decided by the sign, not the text: "<>" gives a quoted empty text, not null.
    return linha.contains(sinal) ? ColocarAspas(texto) : QStringLiteral("null");
}
} // namespace

QString NiveisOpcionaisSql(const QString& linha, const PartesLinha& partes)
{
    return ParteOpcionalSql(linha, '<', partes.secundario) % QLatin1Char(',') %
           ParteOpcionalSql(linha, '(', partes.terciario) % QLatin1Char(',') %
           ParteOpcionalSql(linha, '|', partes.quaternario);
}

QString PartesOpcionaisSql(const QString& linha, const PartesLinha& partes)
{
    return NiveisOpcionaisSql(linha, partes) + "," + ParteOpcionalSql(linha, '&', partes.mobile);
}

void ParaCadaLinhaFaltante(const QStringList& lista, QSet<QString> existentes,
                           const std::function<void(const QString& linha, const PartesLinha& partes)>& fazer)
{
    for (const QString& linha : lista) {
        if (linha.trimmed().isEmpty())
            continue;
        const PartesLinha p = CortarLinhaLista(linha);
        // Keys in `existentes` must already be in lower case to match.
        const QString chave = p.nome.toLower();
        if (existentes.contains(chave))
            continue;
        existentes.insert(chave);
        fazer(linha, p);
    }
}

void InserirLinhasFaltantes(
    const QStringList& lista, QSet<QString> existentes, InsercaoEmLotes& insercao,
    const std::function<QString(const QString& linha, const PartesLinha& partes)>& valores)
{
    ParaCadaLinhaFaltante(lista, std::move(existentes), [&](const QString& linha, const PartesLinha& p) {
        insercao.adicionar(valores(linha, p));
    });
    insercao.gravar();
}
