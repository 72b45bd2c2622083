#pragma once

#include "acoes_nfce_fixture.h"

#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/gerar_nfce.h"

#include <QDir>
#include <QFile>
#include <cstdio>

// A paid sale of the shop in São Paulo as the checkout leaves it, issued from the database by the
// whole flow against the authority stand-in: the company with its address, CSC and certificate,
// the city and the operation nature, the customer, the products with their NCM, the items with
// their taxes and the cash receivable.
class GerarNfceTest : public AcoesNfceTest
{
protected:
    void SetUp() override
    {
        AcoesNfceTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cidade", "pais", "configgeral", "formapag", "dadosnfa0", "cfblob", "seriecp", "validade",
                 "nfeconhecimento"});
        // Every shop's structuring makes the pharmacy programme's table, which the numbering asks
        // about each sale: empty here, as in a shop that takes no programme sales.
        tabelasVazias({"farmaciapopular"});
        for (const char* t : {"cidade", "pais", "configgeral", "natureza", "cliente", "formapag", "dadosnfa0",
                              "cfblob", "seriecp", "validade", "serievn", "nfeconhecimento", "estoque"})
            db->exec(QString("delete from ") + t);
        db->exec("update empresa set cnpj='11.222.333/0001-81',RazaoSocial='Farmacia Acao',fantasia='Acao',"
                 "InscricaoEstadual='111.111.111.111',Endereco='Rua Augusta',Numero='10',Bairro='Centro',"
                 "Cidade='Sao Paulo',Cep='01305-000',Telefone='1133334444',SpedContadorCpf='529.982.247-25',"
                 "NfceToken='1',NfceCSC='0123456789ABCDEF0123456789ABCDEF'");
        db->exec("update configfiscal set crt='3',nfcencmpadraovenda='30049099',nfcecstpadraovenda='000',"
                 "cfopnfcecab='5102'");
        ASSERT_EQ(GravarCertificadoCaminho(idLoja, certs().clientePfx, certs().senha), "");
        db->exec("insert into cidade (cidade,cidadecodigo) values ('Sao Paulo','3550308')");
        db->exec("insert into pais (pais,codigo) values ('BRASIL','01058')");
        db->exec("insert into configgeral (caixacfopnfcecab,cstipi,cstpis,cstcofins) values "
                 "('5102','99','01','01')");
        db->exec("insert into natureza (codigo,descricao) values ('5102','Venda de mercadoria')");
        db->exec("insert into cliente (fantasia,nome,cpf,uf,cidade,endereco,numero,bairro,cep) values ('JOAO',"
                 "'Joao da Silva','111.444.777-35','SP','Sao Paulo','Rua Direita','20','Se','01002-000')");
        db->exec("insert into dadosnfa0 (TransQtde) values ('1')");
        db->exec("insert into formapag (descricao,tipopagamento,TefRedeCartao,cgc) values "
                 "('DINHEIRO','DINHEIRO','','')");
        // The component reads the layout's schemas from the installation's folder.
        QDir().mkpath(PastaSistema + "/schemas");
        QFile::link(QDir(PastaSchemasInstalados()).filePath("nfe-PL_010_V1.30"), PastaSistema + "/schemas/ve400");
        TentativasCorrecaoNFCe() = 0;
    }
    void TearDown() override
    {
        // A failed case shows what the user was told.
        if (HasFailure())
            for (const auto& m : mensagens->shown)
                std::fprintf(stderr, "mensagem: %s | %s\n", qPrintable(m.title), qPrintable(m.text));
        TentativasCorrecaoNFCe() = 0;
        AcoesNfceTest::TearDown();
    }

    // A paid sale of `itens` items (2 x 5,00 each, 18 % of ICMS) with its cash receivable.
    void vendaPaga(const QString& numero, int itens = 2)
    {
        double total = 0;
        for (int i = 1; i <= itens; ++i) {
            const QString codigo = QString::number(3000 + i);
            db->exec("insert ignore into estoque (empresa,codigo,ncm,descricao,tributaria,icms) values ('LOJA','" +
                     codigo + "','30049099','Dipirona','000',18)");
            db->exec("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,unidade,PrecoVenda,"
                     "total,vldesconto,vlacrescimo,sittrib,icms,natureza,piscst,cofcst,tipo) values ('LOJA','" +
                     numero + "','" + codigo + "','Dipirona','Dipirona 500mg " + codigo +
                     "',2,'UN',5,10,0,0,'000',18,'5102','07','07','')");
            total += 10;
        }
        const QString t = QString::number(total, 'f', 2);
        db->exec("insert into venda (empresa,numero,cliente,natureza,modelo,serie,tipo,data,maquina,total,"
                 "ValorBCIcms,ValorIcms) values ('LOJA','" +
                 numero + "','JOAO','5102','65','1','1',curdate(),'a0'," + t + "," + t + "," +
                 QString::number(total * 0.18, 'f', 2) + ")");
        db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valororiginal,"
                 "datapagamento,numerodocumento) values ('JOAO','LOJA','NORMAL','" +
                 numero + "','DINHEIRO'," + t + ",now(),'')");
    }

    // The notes that reached the authority's send service, as it received them.
    QStringList notasEnviadas() const
    {
        QStringList notas;
        for (const auto& q : autoridade.Requisicoes())
            if (q.raiz == "enviNFe")
                notas << ExtrairEntreTags(q.corpo, "<NFe", "</NFe>");
        return notas;
    }
    static QString digest(const QString& xml) { return ExtrairEntreTags(xml, "<DigestValue>", "</DigestValue>"); }
};
