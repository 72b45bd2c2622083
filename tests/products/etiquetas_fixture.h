#pragma once

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "products/labels/tabela_etiquetas.h"
#include "schema/generico_db.h"
#include "support/zefra_test.h"

#include <QProcess>

// A machine with its label list and print table in its scratch database, its settings row and the
// shared product tables.
class EtiquetasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        CodigoMaquina = "a0";
        NomeTabelaConfigGrl = "configgrla0";
        NomeUsuario = "ANA";
        GenericoDbGlobal();
        QvDbGlobal().CriaConfigMaq();
        tabelasVazias({"estoque", "seriecp", "impressaotipo"});
        LimparTabela(TabelaListaEtiquetas(), "tmp");
        LimparTabela(TabelaCodBarra(), "tmp");
        Settings().set("Empresa", "Farmácia Zefra");
    }
    QString tmp(const QString& tabela) const { return "`" + db->name() + "tmp`." + tabela; }
    // One row of the label list.
    void etiqueta(const QString& codigo, const QString& qtde, double preco = 10,
                  const QString& descricao = {}, const QString& fabrica = {}, const QString& numero = {})
    {
        db->exec("insert into " + tmp(TabelaListaEtiquetas()) +
                 " (empresa,numero,codigo,codigofornecedor,descricao,qtde,precovenda) values ('LOJA'," +
                 ColocarAspas(numero) + "," + ColocarAspas(codigo) + "," + ColocarAspas(fabrica) + "," +
                 ColocarAspas(descricao.isEmpty() ? "Produto " + codigo : descricao) + "," + qtde + "," +
                 ValorSql(preco) + ")");
    }
    // The codes of the print table, a row per line, the positions separated by blanks.
    QStringList linhasImpressas()
    {
        const QString linhas =
            value("select group_concat(trim(concat_ws(' ',Cod1,Cod2,Cod3,Cod4,Cod5,Cod6,Cod7)) "
                  "order by recno separator '/') from " +
                  tmp(TabelaCodBarra()));
        return linhas.split('/', Qt::SkipEmptyParts);
    }
};

// The codes a real reader finds in a picture, as "KIND:data" sorted.
inline QStringList LerCodigos(const QString& imagem)
{
    QProcess p;
    p.start("zbarimg", {"--quiet", imagem});
    p.waitForFinished(60000);
    QStringList lidos = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lidos.sort();
    return lidos;
}

// The top third of a page (where the test labels stand) as a 300-dpi picture: the reader's time
// grows with the picture.
inline bool SalvarTopoPagina(const report::PreparedReport& relatorio, const QString& arquivo)
{
    const QImage pagina = report::RenderPage(relatorio, 0, 300);
    return pagina.copy(0, 0, pagina.width(), pagina.height() / 3).save(arquivo);
}

inline QString TextoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
