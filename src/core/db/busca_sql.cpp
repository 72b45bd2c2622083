#include "core/db/busca_sql.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QRegularExpression>

QString EscaparCuringas(const QString& texto)
{
    QString r;
    r.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

QString PadraoSemAspas(const QString& texto)
{
    // The LIKE escapes first, then the literal's: MariaDB reads '\\%' as the pattern \% .
    return EscapeSqlText(EscaparCuringas(texto) + "%");
}

QString PadraoComecaCom(const QString& texto)
{
    return ColocarAspas(EscaparCuringas(texto) + "%");
}

bool NomeSqlValido(const QString& nome)
{
    static const QRegularExpression nomeSimples("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)?$");
    return nomeSimples.match(nome).hasMatch();
}

namespace {

bool Contem(const QString& texto, const QString& palavra)
{
    return texto.contains(palavra, Qt::CaseInsensitive);
}

QStringList Invalidos(const QStringList& nomes)
{
    QStringList r;
    for (const QString& n : nomes)
        if (!n.isEmpty() && !NomeSqlValido(n))
            r << n;
    return r;
}

} // namespace

QStringList ConsultaAjudaF3::nomesInvalidos() const
{
    QStringList nomes = colunas;
    nomes << extra;
    QStringList r = Invalidos(nomes);
    if (!NomeSqlValido(tabela))
        r.prepend(tabela.isEmpty() ? QStringLiteral("(sem tabela)") : tabela);
    if (colunas.value(0).isEmpty())
        r << "(sem coluna)";
    return r;
}

QString ConsultaAjudaF3::lista() const
{
    QStringList l;
    for (const QString& c : colunas)
        if (!c.isEmpty())
            l << c;
    if (!extra.isEmpty())
        l << extra;
    return l.join(',');
}

QString ConsultaAjudaF3::base() const
{
    return "select " + lista() + " from " + tabela + " " + condicao;
}

QString ConsultaAjudaF3::inicial() const
{
    if (Contem(condicao, "order"))
        return base() + " limit 0,50";
    return base() + " order by " + colunas.value(0) + " limit 0,50";
}

QString ConsultaAjudaF3::foco(int coluna) const
{
    if (coluna == 0)
        return inicial();
    const bool ordenada = Contem(condicao, "order") || (coluna == 3 && Contem(condicao, "group by"));
    return ordenada ? base() : base() + " order by " + colunas.value(coluna);
}

QString ConsultaAjudaF3::busca(int coluna, const QString& texto) const
{
    const QString c = colunas.value(coluna);
    const QString filtro = c + " like " + PadraoComecaCom(texto) + " Order by " + c + " limit 0,50";
    if (!condicao.trimmed().isEmpty())
        return base() + " and " + filtro;
    return "select " + lista() + " from " + tabela + " where " + filtro;
}

QString ConsultaAjudaF3::semFiltro(int coluna) const
{
    const QString c = colunas.value(coluna);
    if (!condicao.trimmed().isEmpty())
        return base() + " Order by " + c + " limit 0,50";
    return "select " + lista() + " from " + tabela + " Order by " + c + " limit 0,50";
}

QStringList ConsultaComboF3::nomesInvalidos() const
{
    QStringList r = Invalidos({coluna, coluna2});
    if (!NomeSqlValido(tabela))
        r.prepend(tabela.isEmpty() ? QStringLiteral("(sem tabela)") : tabela);
    if (coluna.isEmpty())
        r << "(sem coluna)";
    return r;
}

QString ConsultaComboF3::selecao() const
{
    return "select " + QString(distinto ? " distinct " : "") + coluna +
           (coluna2.isEmpty() ? "" : "," + coluna2) + " from " + tabela;
}

QString ConsultaComboF3::inicial() const
{
    if (Contem(condicao, "union"))
        return condicao + " limit 0,100";
    if (!condicao.isEmpty() && Contem(condicao, "order"))
        return selecao() + " " + condicao + " limit 0,100";
    return selecao() + " " + condicao + " order by " + coluna + " limit 0,100";
}

QString ConsultaComboF3::semFiltro() const
{
    if (!condicao.isEmpty())
        return selecao() + " " + condicao + " Order by " + coluna + " limit 0,50";
    return selecao() + " Order by " + coluna + " limit 0,50";
}

QString ConsultaComboF3::busca(const QString& texto) const
{
    if (Contem(condicao, "union")) {
        // Both "%" placeholders of the caller's statement take the typed text followed by "%";
        // the text's own wildcards are made literal, so they cannot be taken for placeholders.
        const QString padrao = PadraoSemAspas(texto);
        QString r = condicao;
        int inicio = 0;
        for (int vez = 0; vez < 2; ++vez) {
            const int p = r.indexOf(u'%', inicio);
            if (p < 0)
                break;
            r.replace(p, 1, padrao);
            inicio = p + int(padrao.size());
        }
        return r;
    }
    const QString padrao = PadraoComecaCom(texto);
    const QString partida = inicial();
    const int grupo = partida.indexOf("group", 0, Qt::CaseInsensitive);
    if (grupo >= 0)
        return partida.left(grupo) + " and " + coluna + " like " + padrao + "  " + partida.mid(grupo, 200);
    if (!condicao.isEmpty())
        return selecao() + " " + condicao + " and " + coluna + " like " + padrao + " Order by " + coluna +
               " limit 0,50";
    return selecao() + " where " + coluna + " like " + padrao + " Order by " + coluna + " limit 0,50";
}
