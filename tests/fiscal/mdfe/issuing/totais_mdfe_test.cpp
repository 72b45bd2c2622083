// The manifest's totals as the build draws them from its rows: the CT-e and NF-e counted from the
// references of its unloading places as the document lists them, the cargo's value and weight,
// and the weight's unit by its table.

#include "emissao_mdfe_fixture.h"

#include <functional>

namespace {

TEST_F(EmissaoMDFeTest, TotaisContamOsDocumentosDoManifestoEPesoEValorDaCarga)
{
    struct Caso
    {
        const char* nome;
        // The changes to the rows of the manifest (its id, the recno of its unloading place).
        std::function<void(const QString& id, const QString& descarga)> ajustar;
        const char* tot; // refused: the message's text
        int cte, nfe, municipios;
        bool recusado = false;
    };
    const auto referencia = [this](const QString& idTabela, const QString& tipo, const QString& chave) {
        db->exec("insert into notareferencia (id_tabela,tipo,id_referencia,chave) values ('" + idTabela +
                 "','" + tipo + "',9999,'" + chave + "')");
    };
    const Caso casos[] = {
        {"duas NF-e", [](const QString&, const QString&) {},
         "<tot><qNFe>2</qNFe><vCarga>15230.50</vCarga><cUnid>01</cUnid><qCarga>1250.1250</qCarga></tot>", 0,
         2, 1},
        {"chave de outro modelo fica de fora",
         [&](const QString&, const QString& d) { referencia(d, "MDFe", ChaveNFeTeste(902, "65")); },
         "<tot><qNFe>2</qNFe><vCarga>", 0, 2, 1},
        {"referencia de um CT-e da mesma tabela fica de fora",
         [&](const QString&, const QString& d) { referencia(d, "CTe", ChaveNFeTeste(903)); },
         "<tot><qNFe>2</qNFe><vCarga>", 0, 2, 1},
        {"referencia presa ao local de carregamento fica de fora",
         [&](const QString& id, const QString&) {
             referencia(
                 value("select recno from localcargadescarga where cargadescarga='C' and id_tabela=" + id),
                 "MDFe", ChaveNFeTeste(904));
         },
         "<tot><qNFe>2</qNFe><vCarga>", 0, 2, 1},
        {"segundo municipio de descarga soma as suas notas",
         [&](const QString& id, const QString&) {
             db->exec("insert into localcargadescarga (id_tabela,tipo,cargadescarga,cidade,uf) values ('" +
                      id + "','MDFe','D','SAO PAULO','SP')");
             referencia(value("select max(recno) from localcargadescarga where id_tabela=" + id), "MDFe",
                        ChaveNFeTeste(905));
         },
         "<tot><qNFe>3</qNFe><vCarga>", 0, 3, 2},
        {"transportadora conta os seus CT-e",
         [&](const QString& id, const QString& d) {
             db->exec("update danfemdfe set emitprestaservicotransp='Transportadora' where id_mdfe=" + id);
             db->exec("delete from notareferencia where id_tabela=" + d);
             referencia(d, "MDFe", ChaveNFeTeste(906, "57"));
             referencia(d, "MDFe", ChaveNFeTeste(907, "57"));
         },
         "<tot><qCTe>2</qCTe><vCarga>", 2, 0, 1},
        {"carga sem valor nem peso",
         [&](const QString& id, const QString&) {
             db->exec("update danfemdfe set valortotalcarga=0,pesototalcarga=0 where id_mdfe=" + id);
         },
         "<tot><qNFe>2</qNFe><vCarga>0.00</vCarga><cUnid>01</cUnid><qCarga>0.0000</qCarga></tot>", 0, 2, 1},
        // A value held to more places than the field has is written rounded half up at the cent.
        {"valor com tres casas",
         [&](const QString& id, const QString&) {
             db->exec("update danfemdfe set valortotalcarga=1234.565 where id_mdfe=" + id);
             db->exec("update valepedagio set valorvale=10.005 where id_tabela=" + id);
         },
         "<tot><qNFe>2</qNFe><vCarga>1234.57</vCarga><cUnid>01</cUnid><qCarga>1250.1250</qCarga></tot>", 0, 2,
         1},
        // The voucher's column holds 1.005 as typed: read into a double it went out a cent short.
        {"vale no meio do centavo",
         [&](const QString& id, const QString&) {
             db->exec("update valepedagio set valorvale=1.005 where id_tabela=" + id);
         },
         "<tot><qNFe>2</qNFe><vCarga>15230.50</vCarga>", 0, 2, 1},
        // The column holds 1.005 as typed; the double nearest it (1.00499...) fell short of the
        // half and the value went out a cent short. The weight keeps its own four places.
        {"valor no meio do centavo",
         [&](const QString& id, const QString&) {
             db->exec("update danfemdfe set valortotalcarga=1.005,pesototalcarga=0.0001 where id_mdfe=" + id);
         },
         "<tot><qNFe>2</qNFe><vCarga>1.01</vCarga><cUnid>01</cUnid><qCarga>0.0001</qCarga></tot>", 0, 2, 1},
        {"peso em toneladas",
         [&](const QString& id, const QString&) {
             db->exec("update danfemdfe set undmedidapeso='TON' where id_mdfe=" + id);
         },
         "<cUnid>02</cUnid>", 0, 2, 1},
        // A key of the kind the issuer's manifest does not list would be left out of the document
        // while its count stayed: the build refuses it and names it.
        {"CT-e no manifesto de carga propria",
         [&](const QString&, const QString& d) { referencia(d, "MDFe", ChaveNFeTeste(908, "57")); },
         "é de um CT-e, e o manifesto de \"Transporta Carga Própria\" relaciona somente NF-e", 0, 0, 0, true},
        {"NF-e no manifesto da transportadora",
         [&](const QString& id, const QString&) {
             db->exec("update danfemdfe set emitprestaservicotransp='Transportadora' where id_mdfe=" + id);
         },
         "é de uma NF-e, e o manifesto de \"Transportadora\" relaciona somente CT-e", 0, 0, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recno = novoManifesto();
        const QString id = campo(recno, "id_mdfe");
        db->exec("update danfemdfe set nf='" + QString::number(recno.toInt() + 100) +
                 "' where recno=" + recno);
        c.ajustar(id, value("select recno from localcargadescarga where cargadescarga='D' and id_tabela=" +
                            id + " order by recno limit 1"));
        if (c.recusado) {
            try {
                emissao->GerarMDFe(id);
                ADD_FAILURE() << "construído";
            } catch (const std::exception& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.tot))) << e.what();
            }
            EXPECT_EQ(campo(recno, "xml"), "");
            EXPECT_EQ(campo(recno, "chv_mdfe"), "");
            continue;
        }
        ASSERT_TRUE(emissao->GerarMDFe(id));
        const mdfe::TMDFe& m = componente.Manifestos.Items(0).MDFe;
        const QString xml = campo(recno, "xml");
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.tot))) << xml.toStdString();
        EXPECT_EQ(std::tuple(m.tot.qCTe, m.tot.qNFe), std::tuple(c.cte, c.nfe));
        // The counts are those of the documents the manifest lists.
        EXPECT_EQ(xml.count("<infCTe>"), c.cte);
        EXPECT_EQ(xml.count("<infNFe>"), c.nfe);
        EXPECT_EQ(int(m.infDoc.infMunDescarga.Count()), c.municipios);
        if (QString::fromUtf8(c.nome) == "valor com tres casas") {
            EXPECT_TRUE(xml.contains("<vValePed>10.01</vValePed>")) << xml.toStdString();
        }
        if (QString::fromUtf8(c.nome) == "vale no meio do centavo") {
            EXPECT_TRUE(xml.contains("<vValePed>1.01</vValePed>")) << xml.toStdString();
        }
    }
}

// The apportioned quantity of the transport and cargo units goes out from the column's digits,
// rounded once at its two places: the doubles nearest 1.005 and 2.675 lie below their halves.
TEST_F(EmissaoMDFeTest, QuantidadeRateadaDasUnidadesPelosDigitosGuardados)
{
    for (const auto& [guardado, enviado] : {std::pair{"1.005", "1.01"}, {"2.675", "2.68"}, {"10.125", "10.13"}, {"0.3", "0.30"}}) {
        SCOPED_TRACE(guardado);
        const QString recno = novoManifesto();
        const QString id = campo(recno, "id_mdfe");
        db->exec("update danfemdfe set nf='" + QString::number(recno.toInt() + 100) + "' where recno=" + recno);
        const int base = id.toInt() * 100;
        db->exec(QString("update unidadetransportecarga set qtderateada=%1 where tipo='MDFe' and "
                         "id_undtransporte in (%2,%3)")
                     .arg(QString::fromUtf8(guardado))
                     .arg(base + 50)
                     .arg(base + 60));
        ASSERT_TRUE(emissao->GerarMDFe(id));
        const QString xml = campo(recno, "xml");
        const QString esperado = "<qtdRat>" + QString::fromUtf8(enviado) + "</qtdRat>";
        EXPECT_EQ(xml.count(esperado), 2) << xml.toStdString();
    }
}

// The texts of the register and of the vehicle registry to the document's codes; a text not in
// a table takes its "other" code.
TEST(CodigosDoManifesto, TextosDasTabelasParaOsCodigosDoDocumento)
{
    using Funcao = int (*)(const QString&);
    const std::vector<std::tuple<const char*, Funcao, std::vector<std::pair<const char*, int>>>> tabelas{
        {"tpRod",
         &CodigoTipoRodado,
         {{"Truck", 1},
          {"Toco", 2},
          {"Cavalo mecânico", 3},
          {"VAN", 4},
          {"Utilitário", 5},
          {"Outros", 6},
          {"truck", 6}}},
        {"tpCar",
         &CodigoTipoCarroceria,
         {{"Aberta", 1},
          {"Fechada/Baú", 2},
          {"Granerela", 3},
          {"Porta-Contêiner", 4},
          {"Sider", 5},
          {"", 0}}},
        {"tpUnidTransp",
         &CodigoUnidadeTransporte,
         {{"Rodoviário tração", 1},
          {"Rodoviário Reboque", 2},
          {"Navio", 3},
          {"Balsa", 4},
          {"Aeronave", 5},
          {"Vagão", 6},
          {"Outros", 7}}},
        {"tpUnidCarga", &CodigoUnidadeCarga, {{"Container", 1}, {"ULD", 2}, {"Pallet", 3}, {"Outros", 4}}},
    };
    for (const auto& [nome, funcao, casos] : tabelas)
        for (const auto& [texto, codigo] : casos)
            EXPECT_EQ(funcao(QString::fromUtf8(texto)), codigo) << nome << " " << texto;
    const std::pair<const char*, const char*> unidades[] = {{"LT", "04"},  {"KG", "01"},  {"M3", "00"},
                                                            {"TON", "02"}, {"UND", "03"}, {"", "03"}};
    for (const auto& [texto, codigo] : unidades)
        EXPECT_EQ(CodigoUnidadeMedida(QString::fromUtf8(texto)), codigo) << texto;
}

} // namespace
