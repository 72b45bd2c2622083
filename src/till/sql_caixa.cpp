#include "till/sql_caixa.h"

#include "core/business/dinheiro.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QLocale>
#include <algorithm>

Connection& ConexaoTill()
{
    return *ConexaoRede();
}

QString ValorTill(const QString& sql)
{
    const auto linhas = LinhasTill(sql);
    return linhas.empty() || linhas.front().isEmpty() ? QString() : linhas.front().first();
}

std::vector<QStringList> LinhasTill(const QString& sql)
{
    const ResultSet r = ConexaoTill().query(sql);
    std::vector<QStringList> linhas;
    linhas.reserve(r.rows.size());
    for (const auto& row : r.rows)
        linhas.push_back(TextosDaLinha(row));
    return linhas;
}

QStringList TextosDaLinha(const std::vector<std::optional<QString>>& linha)
{
    QStringList textos;
    textos.reserve(qsizetype(linha.size()));
    for (const auto& v : linha)
        textos << v.value_or(QString());
    return textos;
}

void ExecutarTill(const QString& sql)
{
    ConexaoTill().execute(sql);
}

void LerPorPartes(Connection& conexao, size_t quantos, const std::function<QString(size_t)>& parte,
                  const std::function<void(std::vector<std::optional<QString>>&)>& linha, const QString& fim)
{
    constexpr size_t PorVez = 500;
    for (size_t inicio = 0; inicio < quantos; inicio += PorVez) {
        QStringList partes;
        for (size_t i = inicio; i < std::min(quantos, inicio + PorVez); ++i)
            if (QString p = parte(i); !p.isEmpty())
                partes << std::move(p);
        if (partes.isEmpty())
            continue;
        for (auto& lida : conexao.query(partes.join(" union all ") + fim).rows)
            linha(lida);
    }
}

QString Momento(const QDateTime& momento)
{
    return momento.isValid() ? "'" + momento.toString("yyyy-MM-dd hh:mm:ss") + "'" : QStringLiteral("null");
}

QString DiaSql(const QDate& dia)
{
    return dia.isValid() ? "'" + dia.toString("yyyy-MM-dd") + "'" : QStringLiteral("null");
}

QDateTime LerMomento(const QString& texto)
{
    return QDateTime::fromString(texto.left(19), "yyyy-MM-dd hh:mm:ss");
}

QString DoOperador(const QString& texto)
{
    return NomeUsuario + texto;
}

QString ValorCaixaTexto(double valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The cent as the cashier rounds it (10,555 is 10,56): the double's own rounding would drop it.
    return brasil.toString(CentavosMeioAcima(valor), 'f', 2);
}

bool DocumentoDoCaixa(const QString& numero, const QString& maquinaDoc, const QString& caixa)
{
    return caixa.isEmpty() || numero.mid(12, 2).toLower() == caixa || maquinaDoc.toLower() == caixa;
}

QDateTime AgoraTill()
{
    // Every workstation stamps its rows with the server's clock, so shifts compare across tills.
    const QDateTime agora = LerMomento(ValorTill("select now()"));
    return agora.isValid() ? agora : QDateTime::currentDateTime();
}

QString NomeCompletoEmpresa()
{
    return ValorTill("select empresanomecompleto from empresa where descricao=" +
                     ColocarAspas(EmpresaPadrao));
}

QString ChaveDoTexto(const QString& texto)
{
    QString t = texto.normalized(QString::NormalizationForm_D);
    t.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    while (t.endsWith(u' '))
        t.chop(1);
    return t.toUpper();
}
