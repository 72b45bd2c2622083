// The register both transport documents keep, walked from each one's description against the
// private MariaDB: the same rule must hold for the CT-e's table and the manifest's, each with its
// own names, states and detail tables.

#include "fiscal/transport/issuing/registro_transporte.h"
#include "support/zefra_test.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/zip/zip_archive.h"
#include "support/unidade_pendente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const DocumentoTransporte* const DocumentosTransporte[] = {&transporte::CTe, &transporte::MDFe};

class RegistroTransporteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        QStringList tabelas{"danfecte", "danfemdfe", "contador", "notareferencia", "unidadetransportecarga",
                            "lacres"};
        for (const DocumentoTransporte* d : DocumentosTransporte)
            tabelas << d->tabelasDetalhe << d->tabelasDoId;
        tabelas.removeDuplicates();
        tabelasVazias(tabelas);
        rede = db->connect();
    }
    QString novo(RegistroTransporte& r, const QString& campos = "empresa='LOJA'")
    {
        return r.Gravar({}, campos);
    }
    std::unique_ptr<Connection> rede;
};

TEST_F(RegistroTransporteTest, IdsDoContadorEEstadosQueRecusamOEnvio)
{
    NomeUsuario = "ANA";
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        SCOPED_TRACE(d->tabela.toStdString());
        RegistroTransporte r(*rede, *d);
        const QString a = novo(r), b = novo(r);
        const QString idA = r.Linha(a).value(d->colunaId), idB = r.Linha(b).value(d->colunaId);
        EXPECT_NE(idA, idB);
        EXPECT_EQ(r.LinhaPorId(idB).value("recno"), b);
        // Every issued state refuses, naming the document; a pending one goes on with a date.
        for (const QString& estado : d->estadosEmitidos) {
            r.Atualizar(a, "nf='7',autorizacao=" + ColocarAspas(estado));
            LinhaSql linha;
            QString antes, recusa;
            EXPECT_FALSE(r.PrepararEnvio(a, linha, antes, recusa)) << estado.toStdString();
            EXPECT_TRUE(recusa.startsWith("ANA, o " + d->nome + " 7 já está ")) << recusa.toStdString();
        }
        r.Atualizar(a, "nf='7',autorizacao='Pendente',emissao=null");
        LinhaSql linha;
        QString antes, recusa;
        ASSERT_TRUE(r.PrepararEnvio(a, linha, antes, recusa)) << recusa.toStdString();
        EXPECT_EQ(antes, "Pendente");
        EXPECT_FALSE(linha.value("emissao").isEmpty());
    }
}

// Two workstations send the same pending document: the other one has numbered it in its unit of
// work, still open, when this one prepares it. This one waits for that unit and sends under the
// number the other gave, instead of writing a second number over it.
TEST_F(RegistroTransporteTest, EnvioNumeradoEmOutraEstacaoFicaComONumeroDela)
{
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        SCOPED_TRACE(d->tabela.toStdString());
        RegistroTransporte r(*rede, *d);
        const QString recno = novo(r, "empresa='LOJA',autorizacao='Pendente'");
        LinhaSql linha;
        QString antes, recusa;
        {
            UnidadePendente outra(*db, {"update " + d->tabela + " set nf='900' where recno=" + recno});
            ASSERT_TRUE(r.PrepararEnvio(recno, linha, antes, recusa)) << recusa.toStdString();
            EXPECT_EQ(outra.terminar(), "");
        }
        EXPECT_EQ(linha.value("nf"), "900");
        EXPECT_EQ(r.Linha(recno).value("nf"), "900");
        EXPECT_FALSE(linha.value("emissao").isEmpty());
    }
}

TEST_F(RegistroTransporteTest, SituacaoDaConsultaPorDocumento)
{
    const struct
    {
        int cStat;
        const char *cte, *mdfe; // nullptr: the row is left as it was
    } casos[] = {{100, "Autorizado", "Autorizado"},
                 {101, "Cancelado", "Cancelado"},
                 {135, "Cancelado", "Cancelado"},
                 {132, "Encerramento", "Encerrado"},
                 {217, nullptr, nullptr}};
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        RegistroTransporte r(*rede, *d);
        for (const auto& c : casos) {
            const QString recno = novo(r, "empresa='LOJA',autorizacao='Pendente'");
            bool reconhecida = false;
            const QString texto = r.GravarSituacao(
                r.Linha(recno), {true, "SP-1", c.cStat, "motivo", 35, {}, "135260000001", ""}, reconhecida);
            const char* esperado = d == &transporte::CTe ? c.cte : c.mdfe;
            EXPECT_EQ(reconhecida, esperado != nullptr) << c.cStat;
            EXPECT_EQ(r.Linha(recno).value("autorizacao"), esperado ? esperado : "Pendente") << c.cStat;
            EXPECT_TRUE(texto.contains("Status Código: " + QString::number(c.cStat)));
            EXPECT_EQ(r.Linha(recno).value("ambiente"), esperado ? "Produção" : "");
        }
    }
}

// The authority's answer to a query is older than what another workstation wrote while it was
// asked: the document it cancelled, closed or deleted meanwhile (its unit still open when the
// answer is to be written) keeps what it wrote, never "Autorizado" again, and the user is told.
TEST_F(RegistroTransporteTest, SituacaoDaConsultaNaoSobrepoeOQueOutraEstacaoGravou)
{
    NomeUsuario = "ANA";
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        SCOPED_TRACE(d->tabela.toStdString());
        const struct
        {
            QString sql, estado, aviso; // the other's statement (%1 the table, %2 the recno)
        } casos[] = {
            {"update %1 set autorizacao='Cancelado' where recno=%2", "Cancelado",
             " foi alterado em outra estação durante a consulta e está Cancelado"},
            {"update %1 set autorizacao='" + d->estadoEncerrado + "' where recno=%2", d->estadoEncerrado,
             " foi alterado em outra estação durante a consulta e está " + d->estadoEncerrado},
            {"delete from %1 where recno=%2", "", " foi excluído em outra estação durante a consulta"},
        };
        RegistroTransporte r(*rede, *d);
        for (const auto& c : casos) {
            const QString recno = novo(r, "empresa='LOJA',autorizacao='Autorizado',ambiente='Produção'");
            const LinhaSql lida = r.Linha(recno);
            bool reconhecida = true;
            QString texto;
            {
                UnidadePendente outra(*db, {c.sql.arg(d->tabela, recno)});
                texto = r.GravarSituacao(lida, {false, "SP-1", 100, "Autorizado o uso", 35, {}, "1", ""},
                                         reconhecida);
                EXPECT_EQ(outra.terminar(), "");
            }
            EXPECT_FALSE(reconhecida) << c.sql.toStdString();
            EXPECT_TRUE(texto.contains("ANA, o " + d->nome + c.aviso)) << texto.toStdString();
            EXPECT_EQ(r.Linha(recno).value("autorizacao"), c.estado) << c.sql.toStdString();
            EXPECT_EQ(r.Linha(recno).value("ambiente"), c.estado.isEmpty() ? "" : "Produção");
        }
    }
}

TEST_F(RegistroTransporteTest, ExcluirLevaSoAsLinhasDoProprioDocumento)
{
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        SCOPED_TRACE(d->tabela.toStdString());
        RegistroTransporte r(*rede, *d);
        const QString recno = novo(r);
        const QString id = r.Linha(recno).value(d->colunaId);
        const QString tipo = ColocarAspas(d->tipo);
        for (const QString& t : d->tabelasDetalhe)
            db->exec("insert into " + t + " (id_tabela,tipo) values (" + id + "," + tipo + ")");
        for (const QString& t : d->tabelasDoId)
            db->exec("insert into " + t + " (" + d->colunaId + ") values (" + id + ")");
        // The notes hang on the document or on its unloading place; a transport unit, a cargo unit
        // and a seal on each.
        QString dono = id;
        if (d->notasPorLocal)
            dono =
                db->value("select recno from localcargadescarga where tipo=" + tipo + " and id_tabela=" + id);
        db->exec("insert into notareferencia (id_tabela,tipo,id_referencia) values (" + dono + "," + tipo +
                 ",901)");
        db->exec("insert into unidadetransportecarga (id_undtransporte,id_referencia,tipo,destino) values "
                 "(902,901," +
                 tipo + ",'T'),(903,902," + tipo + ",'C')");
        db->exec("insert into lacres (id_undtransporte,tipo,destinolacre) values (902," + tipo +
                 ",'Transporte'),(903," + tipo + ",'Carga'),(" + id + "," + tipo + ",'Cabeçalho')");
        // Another document's rows under the same number stay.
        db->exec("delete from condutores where tipo='Outro'");
        db->exec("insert into condutores (id_tabela,tipo) values (" + id + ",'Outro')");
        r.Excluir(recno);
        EXPECT_TRUE(r.Linha(recno).isEmpty());
        for (const QString& t :
             d->tabelasDetalhe + QStringList{"notareferencia", "unidadetransportecarga", "lacres"})
            EXPECT_EQ(count("select count(*) from " + t + " where tipo=" + tipo), 0) << t.toStdString();
        for (const QString& t : d->tabelasDoId)
            EXPECT_EQ(count("select count(*) from " + t), 0) << t.toStdString();
        EXPECT_EQ(count("select count(*) from condutores where tipo='Outro' and id_tabela=" + id), 1);
    }
}

TEST_F(RegistroTransporteTest, FiltroComAChaveDeCadaDocumento)
{
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        QString erro;
        EXPECT_EQ(RegistroTransporte::ClausulaFiltro(*d, {"", "Encerrado", "35'", "", "", ""}, erro),
                  " where autorizacao like 'Encerra%' and " + d->colunaChave + R"( like '35\'%')");
        EXPECT_TRUE(erro.isEmpty());
    }
}

} // namespace

// The export's folder is named by the time it starts and its zip by the time of packing, after
// every file was written (both "Xml_" and the date and time as dd-mm-yyyy_hhmmss); the authorised
// XML goes out, else the cancelled one, and a row with neither is skipped.
TEST_F(RegistroTransporteTest, ExportacaoComAPastaDoInicioEOZipDaHoraDeCompactar)
{
    for (const DocumentoTransporte* d : DocumentosTransporte) {
        SCOPED_TRACE(d->tabela.toStdString());
        db->exec("delete from " + d->tabela);
        RegistroTransporte r(*rede, *d);
        const QString chave = d->colunaChave.toLower();
        r.Gravar(novo(r), chave + "='35260511222333000181580010000000011000000011',xmlautorizado='<a/>'");
        r.Gravar(novo(r), chave + "='35260511222333000181580010000000021000000021',xmlcancelado='<c/>'");
        novo(r); // no XML
        QDateTime agora(QDate(2026, 12, 12), QTime(19, 30, 45));
        r.Relogio = [&] { return agora; };
        QTemporaryDir destino;
        QStringList escritos;
        const QString zip = r.Exportar("select * from " + d->tabela + " order by recno", destino.path(),
                                       [&](const QString& xml, const QString& nome, const QString& pasta) {
                                           QFile f(QDir(pasta).filePath(nome));
                                           EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                                           f.write(xml.toUtf8());
                                           escritos << xml;
                                           agora = agora.addSecs(7); // writing takes its time
                                           return true;
                                       });
        EXPECT_EQ(escritos, QStringList({"<a/>", "<c/>"}));
        EXPECT_TRUE(QFileInfo(QDir(destino.path()).filePath("Xml_12-12-2026_193045")).isDir());
        EXPECT_EQ(QFileInfo(zip).fileName(), "Xml_12-12-2026_193059.zip");
        EXPECT_EQ(QFileInfo(zip).absolutePath(), QDir(destino.path()).absolutePath());
        QStringList entradas = ZipEntries(zip);
        entradas.sort();
        EXPECT_EQ(entradas.size(), 2) << entradas.join(',').toStdString();
        for (const char* n :
             {"35260511222333000181580010000000011000000011", "35260511222333000181580010000000021000000021"})
            EXPECT_TRUE(entradas.join(',').contains(QString(n) + d->sufixoXml))
                << entradas.join(',').toStdString();
    }
}
